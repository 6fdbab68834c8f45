/*
 * Implements the engine script's result lists and routes a new list to the queue of one function.
 * Each function has a single ResultQueue, except get_info, keyed by its (info type, code) pair,
 * and set_option, keyed by its code. setResults replaces the whole list for that key.
 */
#include "EngineScript.h"

#include "TestEngineControl.h"

namespace qvtest {

// Replacing the list also restarts it, so the next take returns the new first value.
void ResultQueue::set(std::vector<std::int32_t> results) {
    results_ = std::move(results);
    next_ = 0;
}

// Returns the current value and moves on only while a later value exists: {-3, 47, 0} yields -3,
// 47, 0, 0, and so on. An empty list yields 0.
std::int32_t ResultQueue::take() {
    if (results_.empty()) return 0;
    std::int32_t result = results_[next_];
    if (next_ + 1 < results_.size()) ++next_;
    return result;
}

// Key arguments that a function does not use are ignored. A map entry is created on first use. An
// unknown function changes nothing and returns false.
bool EngineScript::setResults(std::int32_t function, std::int32_t infoType, std::int32_t optionCode,
                              std::vector<std::int32_t> results) {
    switch (function) {
    case QvtestGetInfo:
        getInfoResults[{infoType, optionCode}].set(std::move(results));
        return true;
    case QvtestClearOptions:
        clearOptionsResults.set(std::move(results));
        return true;
    case QvtestSetOption:
        setOptionResults[optionCode].set(std::move(results));
        return true;
    case QvtestPrecheck:
        precheckResults.set(std::move(results));
        return true;
    case QvtestExecute:
        executeResults.set(std::move(results));
        return true;
    case QvtestGetMessage:
        getMessageResults.set(std::move(results));
        return true;
    default:
        return false;
    }
}

}  // namespace qvtest

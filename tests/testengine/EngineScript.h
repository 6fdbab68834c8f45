// What the test engine answers and writes: results, buffer bytes, the handle and execute's callbacks.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qvtest {

// A list of results; each call takes the next and the last one stays. Empty: 0.
class ResultQueue {
public:
    void set(std::vector<std::int32_t> results);
    std::int32_t take();

private:
    std::vector<std::int32_t> results_;
    std::size_t next_ = 0;
};

struct CallbackStep {
    bool isError = false;
    std::int32_t value = 0;           // percent or result code
    std::optional<std::string> text;  // status text or detail; none: a null pointer
    bool repeatWhileRetry = false;
};

struct EngineScript {
    std::map<std::pair<std::int32_t, std::int32_t>, ResultQueue> getInfoResults;
    std::map<std::int32_t, ResultQueue> setOptionResults;
    ResultQueue clearOptionsResults;
    ResultQueue precheckResults;
    ResultQueue executeResults;
    ResultQueue getMessageResults;

    std::map<std::pair<std::int32_t, std::int32_t>, std::string> infoBytes;
    // none: write nothing
    std::map<std::int32_t, std::optional<std::string>> messages;
    std::optional<std::string> uninstallText = std::string();
    std::optional<std::uint32_t> handle;

    std::vector<CallbackStep> steps;
    std::int32_t stopResult = 47;
    bool stopEndsCallbacks = true;
    bool recordApartment = false;

    // function: one of the QvtestGetInfo..QvtestGetMessage keys; false for any other.
    bool setResults(std::int32_t function, std::int32_t infoType, std::int32_t optionCode,
                    std::vector<std::int32_t> results);
};

}  // namespace qvtest

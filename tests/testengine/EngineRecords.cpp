/*
 * Turns each call record into one text line and keeps the records. Recorder::add stores a record,
 * appends its line to the record file when one is set, and returns a reference tagged with the
 * current generation. clear raises the generation, so find returns null for any reference taken
 * before it. This lets an export that finishes after a reset skip writing into records that are
 * gone. Texts are escaped so that no record spans more than one line.
 */
#include "EngineRecords.h"

#include <cstdio>
#include <initializer_list>

#include "TestEngineControl.h"

namespace qvtest {
namespace {

// Texts stay readable but never break the one-line-per-record rule.
std::string lineText(const std::optional<std::string>& text) {
    if (!text) return "<null>";
    std::string out;
    for (unsigned char c : *text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Joins a call's name and arguments as name(a,b,c).
std::string call(const char* name, std::initializer_list<std::string> arguments) {
    std::string out = name;
    out += '(';
    bool first = true;
    for (const std::string& argument : arguments) {
        if (!first) out += ',';
        out += argument;
        first = false;
    }
    out += ')';
    return out;
}

std::string handleAddress(const CallRecord& r) {
    if (!r.handleAddressGiven) return "null";
    std::string out = "&";
    out += std::to_string(r.handle);
    return out;
}

std::string answer(const char* name, const CallRecord& r) {
    std::string out = name;
    out += '=';
    // An answer record without an answer prints 0.
    out += std::to_string(r.answer.value_or(0));
    return out;
}

}  // namespace

std::optional<std::string> optionalText(const char* text) {
    if (!text) return std::nullopt;
    return std::string(text);
}

std::string recordText(const CallRecord& r) {
    using std::to_string;
    switch (r.kind) {
    case QvtestGetInfo:
        return call("get_info", {to_string(r.infoType), to_string(r.code), to_string(r.bufferLength)});
    case QvtestClearOptions:
        return call("clear_options", {handleAddress(r)});
    case QvtestSetOption:
        return call("set_option", {handleAddress(r), to_string(r.code)});
    case QvtestPrecheck:
        return call("precheck", {to_string(r.handle), lineText(r.source), lineText(r.destination)});
    case QvtestExecute:
        return call("execute", {to_string(r.handle), lineText(r.source), lineText(r.destination),
                                r.statusCallbackGiven ? "status" : "null", to_string(r.statusContext),
                                r.errorCallbackGiven ? "error" : "null", to_string(r.errorContext)});
    case QvtestGetMessage:
        return call("get_message", {to_string(r.handle), to_string(r.code), to_string(r.bufferLength)});
    case QvtestStatusCallback:
        return call("status", {to_string(r.percent), lineText(r.text)});
    case QvtestErrorCallback:
        return call("error", {to_string(r.code), lineText(r.text)});
    case QvtestStatusAnswer:
        return answer("status", r);
    case QvtestErrorAnswer:
        return answer("error", r);
    case QvtestApartment: {
        char hresult[11];
        // The HRESULT is printed as ten characters (0x and eight hex digits), which exactly fills
        // the 11-byte buffer with its NUL.
        std::snprintf(hresult, sizeof hresult, "0x%08X", static_cast<unsigned>(r.result.value_or(0)));
        return call("apartment", {hresult, to_string(r.code)});
    }
    default:
        // A kind not covered above still gives one line carrying its number.
        return call("unknown", {to_string(r.kind)});
    }
}

RecordRef Recorder::add(CallRecord record) {
    // The line is written before the record is stored, so the file has it even if storing fails.
    appendLine(recordText(record));
    records_.push_back(std::move(record));
    // The index is the record's position, valid until clear.
    return {generation_, records_.size() - 1};
}

CallRecord* Recorder::find(RecordRef ref) {
    // Both the generation and the index must match; after clear the generation differs, so even an
    // index within range gives null.
    return ref.generation == generation_ && ref.index < records_.size() ? &records_[ref.index] : nullptr;
}

const CallRecord* Recorder::at(std::size_t index) const {
    return index < records_.size() ? &records_[index] : nullptr;
}

void Recorder::clear() {
    records_.clear();
    // Raising the generation makes every reference handed out so far stale.
    ++generation_;
}

void Recorder::appendLine(const std::string& line) const {
    // With no record file set, lines are only kept in memory through the records.
    if (!file_) return;
    // Opened and closed per line: what was recorded survives a killed process.
    if (std::FILE* f = std::fopen(file_->c_str(), "ab")) {
        std::fwrite(line.data(), 1, line.size(), f);
        std::fputc('\n', f);
        std::fclose(f);
    }
}

}  // namespace qvtest

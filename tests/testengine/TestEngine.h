// C++ side of the recording test engine for tests: a script builder that applies to the loaded
// engine or writes a script file in the same form, and the records read back as plain values.
#pragma once

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "CallRecord.h"
#include "QVInstall.h"
#include "TestEngineControl.h"

namespace qvtest {

enum class Function : std::int32_t {
    GetInfo = QvtestGetInfo,
    ClearOptions = QvtestClearOptions,
    SetOption = QvtestSetOption,
    Precheck = QvtestPrecheck,
    Execute = QvtestExecute,
    GetMessage = QvtestGetMessage
};

// Builds script lines (format in TestEngineControl.h). apply() hands them to the engine in this
// process, writeFile() to a file for QVTEST_SCRIPT: both go through the engine's one parser.
class Script {
public:
    // clear_options, precheck, execute or get_message.
    Script& result(Function function, std::initializer_list<std::int32_t> results) {
        return add({"result", name(function), numbers(results)});
    }
    Script& getInfoResult(std::int32_t infoType, std::int32_t code,
                          std::initializer_list<std::int32_t> results) {
        return add({"result get_info", number(infoType), number(code), numbers(results)});
    }
    Script& setOptionResult(std::int32_t code, std::initializer_list<std::int32_t> results) {
        return add({"result set_option", number(code), numbers(results)});
    }
    // Exactly these bytes, no NUL added.
    Script& infoBytes(std::int32_t infoType, std::int32_t code, std::string_view bytes) {
        return add({"info", number(infoType), number(code), quote(bytes)});
    }
    Script& infoText(std::int32_t infoType, std::int32_t code, std::string_view text) {
        return add({"info_text", number(infoType), number(code), quote(text)});
    }
    Script& infoSize(std::int32_t code, std::uint32_t kilobytes) {
        return add({"info_size", number(code), std::to_string(kilobytes)});
    }
    Script& message(std::int32_t code, std::string_view text) {
        return add({"message", number(code), quote(text)});
    }
    Script& messageNothing(std::int32_t code) { return add({"message", number(code), "nothing"}); }
    Script& uninstall(std::string_view text) { return add({"uninstall", quote(text)}); }
    Script& uninstallNothing() { return add({"uninstall nothing"}); }
    Script& handle(std::uint32_t value) { return add({"handle", std::to_string(value)}); }
    // text none: a null pointer.
    Script& status(std::int32_t percent, std::optional<std::string_view> text) {
        return add({"status", number(percent), text ? quote(*text) : "null"});
    }
    Script& error(std::int32_t code, std::optional<std::string_view> detail, bool repeatWhileRetry = false) {
        return add(
            {"error", number(code), detail ? quote(*detail) : "null", repeatWhileRetry ? "retry" : ""});
    }
    Script& stopResult(std::int32_t result) { return add({"stop_result", number(result)}); }
    Script& stopEndsCallbacks(bool yes) { return add({"stop_ends_callbacks", yes ? "yes" : "no"}); }
    Script& recordApartment(bool yes) { return add({"record_apartment", yes ? "yes" : "no"}); }

    const std::string& text() const { return text_; }

    // On top of what the engine already holds; throws when the engine refuses a line.
    void apply() const {
        if (qvtest_load_script_text(text_.c_str()) != 0) {
            throw std::runtime_error(std::string("test engine script: ") + qvtest_script_error_text());
        }
    }

    void writeFile(const std::string& path) const {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << text_;
        if (!file.flush()) throw std::runtime_error("cannot write " + path);
    }

private:
    // One line: the non-empty words, separated by blanks.
    Script& add(std::initializer_list<std::string> words) {
        bool first = true;
        for (const std::string& word : words) {
            if (word.empty()) continue;
            if (!first) text_ += ' ';
            text_ += word;
            first = false;
        }
        text_ += '\n';
        return *this;
    }
    static const char* name(Function function) {
        switch (function) {
        case Function::GetInfo:
            return "get_info";
        case Function::ClearOptions:
            return "clear_options";
        case Function::SetOption:
            return "set_option";
        case Function::Precheck:
            return "precheck";
        case Function::Execute:
            return "execute";
        case Function::GetMessage:
            return "get_message";
        }
        return "?";
    }
    static std::string number(std::int32_t value) { return std::to_string(value); }
    static std::string numbers(std::initializer_list<std::int32_t> values) {
        std::string out;
        for (std::int32_t v : values) {
            if (!out.empty()) out += ' ';
            out += std::to_string(v);
        }
        return out;
    }
    static std::string quote(std::string_view bytes) {
        std::string out(1, '"');
        for (unsigned char c : bytes) {
            if (c == '\\' || c == '"') {
                out += '\\';
                out += static_cast<char>(c);
            } else if (c >= 0x20 && c < 0x7F) {
                out += static_cast<char>(c);
            } else {
                char hex[5];
                std::snprintf(hex, sizeof hex, "\\x%02X", c);
                out += hex;
            }
        }
        out += '"';
        return out;
    }

    std::string text_;
};

// A record with its texts copied out of the engine.
struct Record : CallRecord {
    std::string line;  // the record's text
};

inline void reset() { qvtest_reset(); }

inline std::string recordText(std::int32_t index) {
    std::int32_t length = qvtest_record_text(index, nullptr, 0);
    if (length < 0) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    qvtest_record_text(index, text.data(), length + 1);
    text.resize(length);
    return text;
}

inline std::vector<Record> records() {
    auto copy = [](const char* text) -> std::optional<std::string> {
        if (!text) return std::nullopt;
        return std::string(text);
    };
    std::vector<Record> out;
    for (std::int32_t i = 0, n = qvtest_record_count(); i < n; ++i) {
        QvtestRecord r{};
        if (qvtest_record(i, &r) != 0) break;
        Record c;
        c.kind = r.kind;
        c.infoType = r.info_type;
        c.code = r.code;
        c.percent = r.percent;
        c.bufferLength = r.buffer_length;
        c.bufferGiven = r.buffer_given != 0;
        c.handleAddressGiven = r.handle_address_given != 0;
        c.handle = r.handle;
        c.source = copy(r.source);
        c.destination = copy(r.destination);
        c.statusCallbackGiven = r.status_callback_given != 0;
        c.statusContext = r.status_context;
        c.errorCallbackGiven = r.error_callback_given != 0;
        c.errorContext = r.error_context;
        c.text = copy(r.text);
        c.step = r.step;
        if (r.answered) c.answer = r.answer;
        if (r.returned) c.result = r.result;
        c.line = recordText(i);
        out.push_back(std::move(c));
    }
    return out;
}

// The record texts in order, as the record file holds them.
inline std::vector<std::string> recordLines() {
    std::vector<std::string> out;
    for (std::int32_t i = 0, n = qvtest_record_count(); i < n; ++i) out.push_back(recordText(i));
    return out;
}

// The lines of a record file (empty when there is none yet).
inline std::vector<std::string> readRecordFile(const std::string& path) {
    std::vector<std::string> out;
    std::ifstream file(path, std::ios::binary);
    for (std::string line; std::getline(file, line);) out.push_back(line);
    return out;
}

// Calls fn(step) before each callback that execute makes, for the lifetime of this object.
template <typename Fn>
class ScopedHook {
public:
    explicit ScopedHook(Fn fn) : fn_(std::move(fn)) { qvtest_set_hook(&ScopedHook::call, this); }
    ~ScopedHook() { qvtest_set_hook(nullptr, nullptr); }
    ScopedHook(const ScopedHook&) = delete;
    ScopedHook& operator=(const ScopedHook&) = delete;

private:
    static void call(std::int32_t step, void* user) { static_cast<ScopedHook*>(user)->fn_(step); }
    Fn fn_;
};

}  // namespace qvtest

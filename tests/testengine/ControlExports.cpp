// The qvtest_ control functions: scripting, loading scripts and reading the records back.
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "EngineState.h"
#include "ScriptText.h"
#include "TestEngineControl.h"

using qvtest::engineState;

namespace {

// Parses the text into the current script and keeps the error message for
// qvtest_script_error_text; returns the failing line, and 0 adds no prefix in
// qvtest_load_script_file.
std::int32_t loadScript(std::string_view text) {
    auto& state = engineState();
    qvtest::ScriptError error = qvtest::applyScriptText(text, state.script);
    state.scriptError = error.message;
    return error.line;
}

// Null for an absent text, so C callers can tell it from an empty one.
const char* pointerOrNull(const std::optional<std::string>& text) { return text ? text->c_str() : nullptr; }

}  // namespace

extern "C" {

// Returns the script, the records, the hook and the error text to a fresh start, so nothing
// carries over between tests.
void qvtest_reset(void) {
    auto& state = engineState();
    state.script = qvtest::EngineScript();
    state.recorder.clear();
    state.hook = nullptr;
    state.hookUser = nullptr;
    state.scriptError.clear();
}

// Results are keyed by function, info type and option code; a null list or a count of 0 or less
// stores an empty list.
void qvtest_script_results(std::int32_t function, std::int32_t info_type, std::int32_t option_code,
                           const std::int32_t* results, std::int32_t count) {
    std::vector<std::int32_t> list;
    if (results && count > 0) list.assign(results, results + count);
    engineState().script.setResults(function, info_type, option_code, std::move(list));
}

void qvtest_script_info_bytes(std::int32_t info_type, std::int32_t option_code, const void* bytes,
                              std::int32_t length) {
    std::string data;
    if (bytes && length > 0) data.assign(static_cast<const char*>(bytes), length);
    // Stored even when empty, so a key with no bytes is still entered in the script.
    engineState().script.infoBytes[{info_type, option_code}] = data;
}

void qvtest_script_message(std::int32_t code, const char* text) {
    engineState().script.messages[code] = qvtest::optionalText(text);
}

void qvtest_script_message_bytes(std::int32_t code, const char* text, std::int32_t length) {
    // Takes length bytes as they are, embedded zeros included; a null text or a length of 0 or
    // less stores an empty but present message.
    engineState().script.messages[code] = std::string(text, text && length > 0 ? length : 0);
}

void qvtest_script_uninstall_text(const char* text) {
    engineState().script.uninstallText = qvtest::optionalText(text);
}

void qvtest_script_handle(std::uint32_t handle) { engineState().script.handle = handle; }

void qvtest_script_status(std::int32_t percent, const char* text) {
    // Status steps and error steps share one list in the order they are pushed, told apart by the
    // first field.
    engineState().script.steps.push_back({false, percent, qvtest::optionalText(text), false});
}

void qvtest_script_error(std::int32_t code, const char* detail, std::int32_t repeat_while_retry) {
    // Any non-zero repeat_while_retry becomes true.
    engineState().script.steps.push_back({true, code, qvtest::optionalText(detail), repeat_while_retry != 0});
}

void qvtest_script_stop_result(std::int32_t result) { engineState().script.stopResult = result; }

void qvtest_script_stop_ends_callbacks(std::int32_t yes) {
    engineState().script.stopEndsCallbacks = yes != 0;
}

void qvtest_set_hook(QvtestHook hook, void* user) {
    engineState().hook = hook;
    engineState().hookUser = user;
}

// Reads the whole file as bytes; an unreadable file gives -1 and an error text naming the path.
std::int32_t qvtest_load_script_file(const char* path) {
    std::ifstream file(path ? path : "", std::ios::binary);
    if (!file) {
        engineState().scriptError = std::string("cannot read ") + (path ? path : "<null>");
        return -1;
    }
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::int32_t line = loadScript(text);
    // A parse error gets the file's path in front, as in "x.txt: " followed by the message.
    if (line != 0) engineState().scriptError = std::string(path) + ": " + engineState().scriptError;
    return line;
}

std::int32_t qvtest_load_script_text(const char* text) { return loadScript(text ? text : ""); }

const char* qvtest_script_error_text(void) { return engineState().scriptError.c_str(); }

void qvtest_set_record_file(const char* path) { engineState().recorder.setFile(qvtest::optionalText(path)); }

std::int32_t qvtest_record_count(void) { return static_cast<std::int32_t>(engineState().recorder.size()); }

// Copies one record into the C structure; -1 for a negative or unknown index or a null out. The
// text fields point at the record's own strings, not copies.
std::int32_t qvtest_record(std::int32_t index, QvtestRecord* out) {
    const qvtest::CallRecord* r = index < 0 ? nullptr : engineState().recorder.at(index);
    if (!r || !out) return -1;
    *out = QvtestRecord{};
    out->kind = r->kind;
    out->info_type = r->infoType;
    out->code = r->code;
    out->percent = r->percent;
    out->buffer_length = r->bufferLength;
    out->buffer_given = r->bufferGiven;
    out->handle_address_given = r->handleAddressGiven;
    out->handle = r->handle;
    out->source = pointerOrNull(r->source);
    out->destination = pointerOrNull(r->destination);
    out->status_callback_given = r->statusCallbackGiven;
    out->status_context = r->statusContext;
    out->error_callback_given = r->errorCallbackGiven;
    out->error_context = r->errorContext;
    out->text = pointerOrNull(r->text);
    out->step = r->step;
    // Each optional value is split into a value, 0 when absent, and a flag.
    out->answer = r->answer.value_or(0);
    out->answered = r->answer.has_value();
    out->result = r->result.value_or(0);
    out->returned = r->result.has_value();
    return 0;
}

// Copies at most length - 1 bytes plus a terminator and always returns the full length: a
// 10-character text with length 4 writes 3 characters and '\0' and returns 10. A null buffer just
// measures.
std::int32_t qvtest_record_text(std::int32_t index, char* buffer, std::int32_t length) {
    const qvtest::CallRecord* r = index < 0 ? nullptr : engineState().recorder.at(index);
    if (!r) return -1;
    std::string text = qvtest::recordText(*r);
    if (buffer && length > 0) {
        std::size_t count = std::min<std::size_t>(text.size(), length - 1);
        std::memcpy(buffer, text.data(), count);
        buffer[count] = '\0';
    }
    return static_cast<std::int32_t>(text.size());
}

}  // extern "C"

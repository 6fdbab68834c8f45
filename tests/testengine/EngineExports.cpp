// The six engine functions: each records its call, writes what the script says and returns the
// scripted result.
#include <objbase.h>

#include <algorithm>
#include <cstring>

#include "EngineState.h"
#include "QVInstall.h"

using qvtest::CallRecord;
using qvtest::engineState;

namespace {

// Caps a retry step at 1000 calls even when the callback keeps answering Retry.
constexpr int MaxRetryRepeats = 1000;

// The record is looked up again instead of held, because a reset from the hook or a callback can
// clear the records; a stale reference finds nothing and the result is only returned.
std::int32_t finish(qvtest::RecordRef ref, std::int32_t result) {
    if (CallRecord* record = engineState().recorder.find(ref)) record->result = result;
    return result;
}

// Copies min(size, length) raw bytes with no NUL. An empty string writes nothing.
void writeBytes(const std::string& bytes, void* buffer, std::int32_t length) {
    if (!buffer || length <= 0) return;
    std::memcpy(buffer, bytes.data(), std::min<std::size_t>(bytes.size(), length));
}

// The text and a NUL, cut to length: a text of length bytes or more leaves no NUL.
void writeText(const std::string& text, char* buffer, std::int32_t length) {
    if (!buffer || length <= 0) return;
    std::size_t count = std::min<std::size_t>(text.size(), length);
    std::memcpy(buffer, text.data(), count);
    if (count < static_cast<std::size_t>(length)) buffer[count] = '\0';
}

// Writes the scripted handle, if any, through the caller's pointer. clear_options passes false and
// overwrites every value; set_option passes true and only fills a handle that is still 0.
void writeHandle(TInstallOptions* options, bool onlyWhenZero) {
    const auto& handle = engineState().script.handle;
    if (options && handle && (!onlyWhenZero || *options == 0)) *options = *handle;
}

// Keeps the script's difference between no text (null pointer) and an empty text.
const char* pointerOrNull(const std::optional<std::string>& text) { return text ? text->c_str() : nullptr; }

// Makes one scripted callback, with the hook before it and its record and answer around it.
std::int32_t makeCallback(const qvtest::CallbackStep& step, std::int32_t index, TStatusCallback status,
                          std::uint32_t statusContext, TErrorCallback error, std::uint32_t errorContext) {
    auto& state = engineState();
    // The hook runs before the callback record is added, so a reset in the hook does not drop this
    // step's records.
    if (state.hook) state.hook(index, state.hookUser);
    CallRecord call;
    call.kind = step.isError ? QvtestErrorCallback : QvtestStatusCallback;
    (step.isError ? call.code : call.percent) = step.value;
    call.text = step.text;
    call.step = index;
    // Each callback gives two records: this one with the step's value and text, and an answer
    // record added after the callback returns.
    qvtest::RecordRef ref = state.recorder.add(call);
    std::int32_t answer = step.isError ? error(step.value, errorContext, pointerOrNull(step.text))
                                       : status(step.value, statusContext, pointerOrNull(step.text));
    // The answer goes into the callback record only if no reset happened during the callback; the
    // answer record below is added either way.
    if (CallRecord* record = engineState().recorder.find(ref)) record->answer = answer;
    CallRecord reply = call;
    reply.kind = step.isError ? QvtestErrorAnswer : QvtestStatusAnswer;
    // The answer record is a copy of the callback record with its text dropped and the answer set.
    reply.text.reset();
    reply.answer = answer;
    engineState().recorder.add(reply);
    return answer;
}

// The calling thread's COM apartment as CoGetApartmentType gives it.
void recordApartment() {
    // Left at these values when the call fails; then the code is -1 and the HRESULT is kept as the
    // result.
    APTTYPE type = APTTYPE_CURRENT;
    APTTYPEQUALIFIER qualifier = APTTYPEQUALIFIER_NONE;
    const HRESULT hresult = CoGetApartmentType(&type, &qualifier);
    CallRecord record;
    record.kind = QvtestApartment;
    record.code = SUCCEEDED(hresult) ? static_cast<std::int32_t>(type) : -1;
    record.result = static_cast<std::int32_t>(hresult);
    engineState().recorder.add(record);
}

}  // namespace

extern "C" {

std::int32_t QVAPI qvs_install_get_info(std::int32_t InfoType, std::int32_t OptionCode, void* Buffer,
                                        std::int32_t BufferLength) {
    auto& state = engineState();
    CallRecord call;
    call.kind = QvtestGetInfo;
    call.infoType = InfoType;
    call.code = OptionCode;
    call.bufferLength = BufferLength;
    call.bufferGiven = Buffer != nullptr;
    qvtest::RecordRef index = state.recorder.add(call);
    if (state.script.recordApartment) recordApartment();
    // Bytes are looked up by (info type, option code); with no entry the buffer is left as it is.
    auto bytes = state.script.infoBytes.find({InfoType, OptionCode});
    if (bytes != state.script.infoBytes.end()) writeBytes(bytes->second, Buffer, BufferLength);
    // operator[] on the result map creates an entry for a pair not yet scripted.
    return finish(index, state.script.getInfoResults[{InfoType, OptionCode}].take());
}

std::int32_t QVAPI qvs_install_clear_options(TInstallOptions* Options) {
    auto& state = engineState();
    CallRecord call;
    call.kind = QvtestClearOptions;
    call.handleAddressGiven = Options != nullptr;
    call.handle = Options ? *Options : 0;
    qvtest::RecordRef index = state.recorder.add(call);
    // clear_options writes the scripted handle even over a nonzero value.
    writeHandle(Options, false);
    return finish(index, state.script.clearOptionsResults.take());
}

std::int32_t QVAPI qvs_install_set_option(TInstallOptions* Options, std::int32_t OptionCode) {
    auto& state = engineState();
    CallRecord call;
    call.kind = QvtestSetOption;
    call.handleAddressGiven = Options != nullptr;
    call.handle = Options ? *Options : 0;
    call.code = OptionCode;
    qvtest::RecordRef index = state.recorder.add(call);
    // set_option writes the scripted handle only into a value that is still 0.
    writeHandle(Options, true);
    return finish(index, state.script.setOptionResults[OptionCode].take());
}

std::int32_t QVAPI qvs_install_precheck(TInstallOptions Options, const char* SourceDir, const char* DestDir) {
    auto& state = engineState();
    CallRecord call;
    call.kind = QvtestPrecheck;
    call.handle = Options;
    call.source = qvtest::optionalText(SourceDir);
    call.destination = qvtest::optionalText(DestDir);
    qvtest::RecordRef index = state.recorder.add(call);
    return finish(index, state.script.precheckResults.take());
}

std::int32_t QVAPI qvs_install_execute(TInstallOptions Options, const char* SourceDir, const char* DestDir,
                                       TStatusCallback StatusCallback, std::uint32_t StatusContext,
                                       TErrorCallback ErrorCallback, std::uint32_t ErrorContext,
                                       char* UninstallInfo) {
    auto& state = engineState();
    CallRecord call;
    call.kind = QvtestExecute;
    call.handle = Options;
    call.source = qvtest::optionalText(SourceDir);
    call.destination = qvtest::optionalText(DestDir);
    call.statusCallbackGiven = StatusCallback != nullptr;
    call.statusContext = StatusContext;
    call.errorCallbackGiven = ErrorCallback != nullptr;
    call.errorContext = ErrorContext;
    call.bufferGiven = UninstallInfo != nullptr;
    qvtest::RecordRef index = state.recorder.add(call);

    // The result is taken once, before any step runs, so a hook or callback that changes the
    // script cannot change it.
    std::int32_t result = state.script.executeResults.take();
    // A copy: the hook or a callback may change the script while the steps run.
    const qvtest::EngineScript script = state.script;
    bool stopped = false;
    for (std::size_t i = 0; i < script.steps.size(); ++i) {
        // Checked before each step, so a stop answer ends the loop before the next step unless the
        // script turns this off.
        if (stopped && script.stopEndsCallbacks) break;
        const auto& step = script.steps[i];
        // A step whose callback is missing is skipped entirely: no hook, no record, no answer.
        if (step.isError ? !ErrorCallback : !StatusCallback) continue;
        std::int32_t answer = 0;
        int repeats = 0;
        // repeats is raised before the comparison, so a step answering Retry every time is called
        // at most MaxRetryRepeats times; only error steps with the repeat flag loop.
        do {
            answer = makeCallback(step, static_cast<std::int32_t>(i), StatusCallback, StatusContext,
                                  ErrorCallback, ErrorContext);
        } while (step.isError && step.repeatWhileRetry && answer == ErrorRetry &&
                 ++repeats < MaxRetryRepeats);
        // The stop value depends on the step's kind, so a status answer equal to ErrorStop does
        // not stop, nor the reverse.
        std::int32_t stop = step.isError ? std::int32_t{ErrorStop} : std::int32_t{StatusStop};
        if (answer == stop) stopped = true;
    }

    if (UninstallInfo && script.uninstallText) {
        // Cut to one less than PathBufferSize so writeText always has room for the NUL.
        writeText(script.uninstallText->substr(0, PathBufferSize - 1), UninstallInfo, PathBufferSize);
    }
    // Any stop answer, even one at a step that went on, returns stopResult instead of the scripted
    // result.
    return finish(index, stopped ? script.stopResult : result);
}

std::int32_t QVAPI qvs_install_get_message(TInstallOptions Options, std::int32_t Code, char* Buffer,
                                           std::int32_t BufferLength) {
    auto& state = engineState();
    CallRecord call;
    call.kind = QvtestGetMessage;
    call.handle = Options;
    call.code = Code;
    call.bufferLength = BufferLength;
    call.bufferGiven = Buffer != nullptr;
    qvtest::RecordRef index = state.recorder.add(call);
    auto message = state.script.messages.find(Code);
    // No entry gives the default text; an entry with text writes it; an entry with no text writes
    // nothing.
    if (message == state.script.messages.end()) {
        writeText("Message " + std::to_string(Code), Buffer, BufferLength);
    } else if (message->second) {
        writeText(*message->second, Buffer, BufferLength);
    }
    return finish(index, state.script.getMessageResults.take());
}

}  // extern "C"

// The six functions of qvinstall.dll. No exception leaves the library: an unexpected one becomes
// ResultInternalError.
#include <cstring>

#include "Catalogue.h"
#include "EngineCodes.h"
#include "InstallRequest.h"
#include "InstallRun.h"
#include "Messages.h"
#include "OptionSets.h"
#include "Paths.h"
#include "Payload.h"
#include "Precheck.h"
#include "QVInstall.h"

using namespace qvinstall;

namespace {

template <class Body>
std::int32_t Guarded(Body body) {
    try {
        return body();
    } catch (...) {
        return ResultInternalError;
    }
}

std::int32_t TextInfo(const char* text, void* buffer, std::int32_t length) {
    // A null buffer or a non-positive length is refused before any copy, and a false from
    // CopyToBuffer is also reported as ResultBadArgument.
    if (!buffer || length <= 0) return ResultBadArgument;
    return CopyToBuffer(text, static_cast<char*>(buffer), length) ? ResultOk : ResultBadArgument;
}

std::int32_t ComponentSize(std::int32_t code, void* buffer, std::int32_t length) {
    // The buffer must hold one 32-bit integer. memcpy writes it, so the buffer need not be
    // aligned.
    if (!buffer || length < static_cast<std::int32_t>(sizeof(std::int32_t))) return ResultBadArgument;
    // The size is measured from the component's payload files each time it is asked for; a missing
    // payload gives ResultPayloadMissing.
    std::optional<std::vector<TPayloadFile>> files = ListPayload(PayloadFolder(EngineFolder(), code));
    if (!files) return ResultPayloadMissing;
    std::int32_t kilobytes = KilobytesOf(TotalBytes(*files));
    std::memcpy(buffer, &kilobytes, sizeof(kilobytes));
    return ResultOk;
}

}  // namespace

extern "C" {

std::int32_t QVAPI qvs_install_get_info(std::int32_t InfoType, std::int32_t OptionCode, void* Buffer,
                                        std::int32_t BufferLength) {
    return Guarded([&]() -> std::int32_t {
        // The destination query needs no option code. Every other type is checked first and then
        // needs a known code, so an unknown type wins over an unknown option.
        if (InfoType == InfoDestination) return TextInfo(DefaultDestination().c_str(), Buffer, BufferLength);
        if (InfoType != InfoOpSize && InfoType != InfoOpName && InfoType != InfoOpDescription)
            return ResultUnknownInfoType;
        const TComponent* component = FindComponent(OptionCode);
        if (!component) return ResultUnknownOption;
        if (InfoType == InfoOpSize) return ComponentSize(OptionCode, Buffer, BufferLength);
        return TextInfo(InfoType == InfoOpName ? component->Name : component->Description, Buffer,
                        BufferLength);
    });
}

std::int32_t QVAPI qvs_install_clear_options(TInstallOptions* Options) {
    return Guarded([&] { return ClearOptions(Options); });
}

std::int32_t QVAPI qvs_install_set_option(TInstallOptions* Options, std::int32_t OptionCode) {
    return Guarded([&] { return AddOption(Options, OptionCode); });
}

std::int32_t QVAPI qvs_install_precheck(TInstallOptions Options, const char* SourceDir, const char* DestDir) {
    return Guarded([&] { return Precheck(Options, SourceDir, DestDir); });
}

std::int32_t QVAPI qvs_install_execute(TInstallOptions Options, const char* SourceDir, const char* DestDir,
                                       TStatusCallback StatusCallback, std::uint32_t StatusContext,
                                       TErrorCallback ErrorCallback, std::uint32_t ErrorContext,
                                       char* UninstallInfo) {
    return Guarded([&]() -> std::int32_t {
        // The uninstall text is emptied first, so the caller finds an empty string after any
        // failure.
        if (UninstallInfo) UninstallInfo[0] = '\0';
        TInstallRequest request;
        // A nonzero result from reading the request is returned as it is, and no run starts.
        if (std::int32_t result = ReadInstallRequest(Options, SourceDir, DestDir, request)) return result;
        TInstallRun run(StatusCallback, StatusContext, ErrorCallback, ErrorContext);
        std::string logPath;
        std::int32_t result = run.Run(request, logPath);
        // The log path is copied only on success, up to PathBufferSize characters, so
        // UninstallInfo needs that much room.
        if (result == ResultOk && UninstallInfo) CopyToBuffer(logPath, UninstallInfo, PathBufferSize);
        return result;
    });
}

std::int32_t QVAPI qvs_install_get_message(TInstallOptions, std::int32_t Code, char* Buffer,
                                           std::int32_t BufferLength) {
    return Guarded([&]() -> std::int32_t {
        // Any message code is passed to MessageText; only the buffer is checked here.
        if (!Buffer || BufferLength <= 0) return ResultBadArgument;
        return CopyToBuffer(MessageText(Code), Buffer, BufferLength) ? ResultOk : ResultBadArgument;
    });
}

}  // extern "C"

// The install engine qvinstall.dll as the setup program sees it: six functions, the information
// types, the result codes the program treats itself and the two callback types. The program
// imports the functions when it is loaded, so the engine is in place before any of its code runs.
#pragma once

#include <cstdint>

#if defined(_WIN32)
#define QVAPI __stdcall
#else
#define QVAPI
#endif

#if defined(QVINSTALL_EXPORTS)
#define QVINSTALL_API
#else
#define QVINSTALL_API __declspec(dllimport)
#endif

// The engine's option set, a 32-bit handle; 0 until the engine sets it.
using TInstallOptions = std::uint32_t;

// Information types of qvs_install_get_info.
enum : std::int32_t {
    InfoDestination = 1,   // option code 0, 260-byte buffer: the default destination directory
    InfoOpSize = 2,        // 4-byte buffer: the component's size in kilobytes
    InfoOpName = 3,        // 300-byte buffer: the component's display name
    InfoOpDescription = 4  // 300-byte buffer: the component's description
};

// Result codes: 0 success, negative a warning, positive an error. These are the ones the program
// acts on itself; every other code is shown with the engine's own text.
enum : std::int32_t {
    ResultOk = 0,
    ResultFileInUse = -3,          // a file is in use: it is replaced at the next restart
    ResultFileInUseRestart = -4,   // likewise
    ResultMissingDependency = -5,  // a chosen component depends on one that is not chosen
    ResultChooseAnotherDest = 19,  // the destination cannot take the installation
    ResultNoComponents = 31,       // no component was chosen
    ResultEndProgram = 47          // execute was stopped: the program ends
};

// Answers of the status callback.
enum : std::int32_t { StatusGoOn = 0, StatusStop = 1 };
// Answers of the error callback.
enum : std::int32_t { ErrorGoOn = 0, ErrorRetry = -1, ErrorStop = 1 };

// Sizes of the buffers that the program passes.
constexpr std::int32_t PathBufferSize = 260;     // holds at most 259 characters and the NUL
constexpr std::int32_t MessageBufferSize = 300;  // names, descriptions and message texts

extern "C" {

// Percent (100 or more means done), the status context, a status text or none; returns StatusGoOn
// or StatusStop.
typedef std::int32_t(QVAPI* TStatusCallback)(std::int32_t Percent, std::uint32_t Context, const char* Text);
// A result code, the error context, a detail text or none; returns ErrorGoOn, ErrorRetry or ErrorStop.
typedef std::int32_t(QVAPI* TErrorCallback)(std::int32_t Code, std::uint32_t Context, const char* Detail);

QVINSTALL_API std::int32_t QVAPI qvs_install_get_info(std::int32_t InfoType, std::int32_t OptionCode,
                                                      void* Buffer, std::int32_t BufferLength);
QVINSTALL_API std::int32_t QVAPI qvs_install_clear_options(TInstallOptions* Options);
QVINSTALL_API std::int32_t QVAPI qvs_install_set_option(TInstallOptions* Options, std::int32_t OptionCode);
QVINSTALL_API std::int32_t QVAPI qvs_install_precheck(TInstallOptions Options, const char* SourceDir,
                                                      const char* DestDir);
// Writes at most 259 characters and a NUL into UninstallInfo (a 260-byte buffer; no length passed).
QVINSTALL_API std::int32_t QVAPI qvs_install_execute(TInstallOptions Options, const char* SourceDir,
                                                     const char* DestDir, TStatusCallback StatusCallback,
                                                     std::uint32_t StatusContext,
                                                     TErrorCallback ErrorCallback, std::uint32_t ErrorContext,
                                                     char* UninstallInfo);
QVINSTALL_API std::int32_t QVAPI qvs_install_get_message(TInstallOptions Options, std::int32_t Code,
                                                         char* Buffer, std::int32_t BufferLength);

}  // extern "C"

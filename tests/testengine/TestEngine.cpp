// Recording, scriptable stand-in for qvinstall.dll, loaded by the test programs.
#include "QVInstall.h"

#include <cstring>

extern "C" {

// Returns 0 and writes nothing; the other exported functions here also return 0 and ignore their
// handle and option arguments.
std::int32_t QVAPI qvs_install_get_info(std::int32_t, std::int32_t, void*, std::int32_t) { return 0; }
std::int32_t QVAPI qvs_install_clear_options(TInstallOptions*) { return 0; }
std::int32_t QVAPI qvs_install_set_option(TInstallOptions*, std::int32_t) { return 0; }
std::int32_t QVAPI qvs_install_precheck(TInstallOptions, const char*, const char*) { return 0; }
// Writes an empty info text only when an info buffer is given.
std::int32_t QVAPI qvs_install_execute(TInstallOptions, const char*, const char*, TStatusCallback,
                                       std::uint32_t, TErrorCallback, std::uint32_t, char* info) {
    if (info) info[0] = '\0';
    return 0;
}
// Writes an empty string only when a buffer of at least one byte is given.
std::int32_t QVAPI qvs_install_get_message(TInstallOptions, std::int32_t, char* buffer, std::int32_t length) {
    if (buffer && length > 0) buffer[0] = '\0';
    return 0;
}
}

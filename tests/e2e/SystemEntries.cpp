/*
 * Reads back and clears what an installation leaves in the system: an uninstall key under HKLM, a
 * Start-menu folder under the all-users Programs folder, and a service. UninstallValue opens that
 * key read-only and returns a value only when it is a REG_SZ string. RemoveProductEntries deletes
 * all three things without checking whether each deletion worked. RunCommand runs a command line
 * and returns its exit code, or -1.
 */
#include "SystemEntries.h"

#include "KitFolder.h"
#include "SystemHandles.h"

namespace e2e {
namespace {

const char kUninstallKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quorvanta";

}  // namespace

std::string ProductMenuFolder() { return qvsupport::CommonProgramsFolder() + "\\Quorvanta"; }

std::optional<std::string> UninstallValue(const std::string& name) {
    qv::TRegKey key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kUninstallKey, 0, KEY_READ, key.Receive()) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    char data[2048] = {};
    DWORD type = 0;
    // The size passed is one byte less than the buffer, so the zeroed last byte stays a terminator
    // even when the stored string has none.
    DWORD size = sizeof data - 1;
    if (RegQueryValueExA(key.Get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data), &size) !=
            ERROR_SUCCESS ||
        type != REG_SZ) {
        return std::nullopt;
    }
    return std::string(data);
}

void RemoveProductEntries() {
    qvsupport::RemoveVellardService();
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, kUninstallKey);
    RemoveTree(ProductMenuFolder());
}

long RunCommand(const std::string& commandLine, DWORD timeoutMs) {
    std::string command = commandLine;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // With no application name, the first token of the command line picks the program. The line is
    // copied first because CreateProcessA may write into its buffer.
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &info)) {
        return -1;
    }
    qv::TKernelHandle process(info.hProcess);
    qv::TKernelHandle thread(info.hThread);
    if (WaitForSingleObject(process.Get(), timeoutMs) != WAIT_OBJECT_0) {
        // On a timeout the process is terminated without waiting for it to finish ending, and the
        // result is -1, the same as a failed start.
        TerminateProcess(process.Get(), 255);
        return -1;
    }
    DWORD code = 0;
    GetExitCodeProcess(process.Get(), &code);
    return static_cast<long>(code);
}

}  // namespace e2e

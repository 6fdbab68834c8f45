#include "SystemEntries.h"

#include <shlobj.h>
#include <shobjidl.h>

#include "KitFolder.h"
#include "SystemHandles.h"
#include "Waiting.h"

namespace e2e {
namespace {

const char kUninstallKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quorvanta";
const char kServiceName[] = "QuorvantaVellard";

// One COM apartment for each read, so that a test needs no set-up of its own.
class TComScope {
public:
    TComScope() : initialised_(SUCCEEDED(CoInitialize(nullptr))) {}
    ~TComScope() {
        if (initialised_) CoUninitialize();
    }

private:
    bool initialised_;
};

}  // namespace

std::string ProductMenuFolder() {
    char path[MAX_PATH] = {};
    SHGetFolderPathA(nullptr, CSIDL_COMMON_PROGRAMS, nullptr, 0, path);
    return std::string(path) + "\\Quorvanta";
}

std::optional<TShortcut> ReadShortcut(const std::string& path) {
    TComScope com;
    IShellLinkA* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(&link)))) {
        return std::nullopt;
    }
    std::optional<TShortcut> result;
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        wchar_t wide[MAX_PATH] = {};
        MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH);
        if (SUCCEEDED(file->Load(wide, STGM_READ))) {
            char text[1024] = {};
            TShortcut shortcut;
            if (SUCCEEDED(link->GetPath(text, sizeof text, nullptr, SLGP_RAWPATH))) shortcut.target = text;
            text[0] = '\0';
            if (SUCCEEDED(link->GetWorkingDirectory(text, sizeof text))) shortcut.workingDirectory = text;
            text[0] = '\0';
            if (SUCCEEDED(link->GetArguments(text, sizeof text))) shortcut.arguments = text;
            result = shortcut;
        }
        file->Release();
    }
    link->Release();
    return result;
}

std::optional<std::string> UninstallValue(const std::string& name) {
    qv::TRegKey key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kUninstallKey, 0, KEY_READ, key.Receive()) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    char data[2048] = {};
    DWORD type = 0;
    DWORD size = sizeof data - 1;
    if (RegQueryValueExA(key.Get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data), &size) !=
            ERROR_SUCCESS ||
        type != REG_SZ) {
        return std::nullopt;
    }
    return std::string(data);
}

DWORD VellardState() {
    qv::TServiceHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
    qv::TServiceHandle service(OpenServiceA(manager.Get(), kServiceName, SERVICE_QUERY_STATUS));
    SERVICE_STATUS status{};
    if (!service || !QueryServiceStatus(service.Get(), &status)) return 0;
    return status.dwCurrentState;
}

bool WaitForVellardState(DWORD state, DWORD timeoutMs) {
    return uitest::WaitUntil([&] { return VellardState() == state; }, timeoutMs);
}

void RemoveProductEntries() {
    {
        qv::TServiceHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
        qv::TServiceHandle service(
            OpenServiceA(manager.Get(), kServiceName, SERVICE_STOP | SERVICE_QUERY_STATUS | DELETE));
        if (service) {
            SERVICE_STATUS status{};
            ControlService(service.Get(), SERVICE_CONTROL_STOP, &status);
            uitest::WaitUntil(
                [&] {
                    return QueryServiceStatus(service.Get(), &status) &&
                           status.dwCurrentState == SERVICE_STOPPED;
                },
                10000);
            DeleteService(service.Get());
        }
    }
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, kUninstallKey);
    RemoveTree(ProductMenuFolder());
}

long RunCommand(const std::string& commandLine, DWORD timeoutMs) {
    std::string command = commandLine;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &info)) {
        return -1;
    }
    qv::TKernelHandle process(info.hProcess);
    qv::TKernelHandle thread(info.hThread);
    if (WaitForSingleObject(process.Get(), timeoutMs) != WAIT_OBJECT_0) {
        TerminateProcess(process.Get(), 255);
        return -1;
    }
    DWORD code = 0;
    GetExitCodeProcess(process.Get(), &code);
    return static_cast<long>(code);
}

}  // namespace e2e

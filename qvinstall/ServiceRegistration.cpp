#include "ServiceRegistration.h"

#include <windows.h>

#include <vector>

#include "SystemHandles.h"
#include "InstallLog.h"

namespace qvinstall {
namespace {

constexpr char DisplayName[] = "Quorvanta Vellard";

std::optional<std::string> BinaryPathOf(SC_HANDLE service) {
    // 8 KB is the most that the service manager returns.
    std::vector<char> storage(8192);
    auto* config = reinterpret_cast<QUERY_SERVICE_CONFIGA*>(storage.data());
    DWORD needed = 0;
    if (!QueryServiceConfigA(service, config, static_cast<DWORD>(storage.size()), &needed))
        return std::nullopt;
    return std::string(config->lpBinaryPathName ? config->lpBinaryPathName : "");
}

}  // namespace

bool IsNtFamily() {
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof(version);
    return GetVersionExA(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

std::optional<TServiceChange> RegisterVellardService(const std::string& programPath) {
    qv::TServiceHandle manager(
        OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT | SC_MANAGER_CREATE_SERVICE));
    if (!manager) return std::nullopt;
    // Quoted, so that a destination with blanks cannot be read as another program.
    std::string binaryPath = "\"" + programPath + "\"";
    qv::TServiceHandle service(
        OpenServiceA(manager.Get(), VellardServiceName, SERVICE_QUERY_CONFIG | SERVICE_CHANGE_CONFIG));
    if (service) {
        std::optional<std::string> previous = BinaryPathOf(service.Get());
        if (!previous) return std::nullopt;
        if (!ChangeServiceConfigA(service.Get(), SERVICE_WIN32_OWN_PROCESS, SERVICE_AUTO_START,
                                  SERVICE_ERROR_NORMAL, binaryPath.c_str(), nullptr, nullptr, nullptr,
                                  nullptr, nullptr, DisplayName))
            return std::nullopt;
        return TServiceChange{false, *previous};
    }
    service.Reset(CreateServiceA(manager.Get(), VellardServiceName, DisplayName, SERVICE_ALL_ACCESS,
                                 SERVICE_WIN32_OWN_PROCESS, SERVICE_AUTO_START, SERVICE_ERROR_NORMAL,
                                 binaryPath.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr));
    if (!service) return std::nullopt;
    return TServiceChange{true, {}};
}

void UndoServiceChange(const TServiceChange& change) {
    qv::TServiceHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
    if (!manager) return;
    qv::TServiceHandle service(
        OpenServiceA(manager.Get(), VellardServiceName, SERVICE_CHANGE_CONFIG | DELETE));
    if (!service) return;
    if (change.Created) {
        DeleteService(service.Get());
    } else {
        ChangeServiceConfigA(service.Get(), SERVICE_NO_CHANGE, SERVICE_NO_CHANGE, SERVICE_NO_CHANGE,
                             change.PreviousBinaryPath.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr);
    }
}

}  // namespace qvinstall

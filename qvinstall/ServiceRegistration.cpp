/*
 * Creates, repoints, inspects, stops and restarts one service entry through the Windows service
 * manager. RegisterVellardService returns a TServiceChange that records either that it created the
 * entry or the binary path it replaced. UndoServiceChange acts on exactly that record, deleting
 * the entry or restoring the old path. StopVellardService and RestartVellardService share one
 * 30-second limit and poll at a tenth of the service's wait hint. A caller can therefore stop the
 * service, replace its program file and start it again.
 */
#include "ServiceRegistration.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "SystemHandles.h"
#include "InstallLog.h"

namespace qvinstall {
namespace {

constexpr char DisplayName[] = "Quorvanta Vellard";
// How long the service may take to stop, and to end its process, before the run asks about it.
constexpr ULONGLONG StopTimeout = 30000;

std::optional<std::string> BinaryPathOf(SC_HANDLE service) {
    // 8 KB is the most that the service manager returns.
    std::vector<char> storage(8192);
    auto* config = reinterpret_cast<QUERY_SERVICE_CONFIGA*>(storage.data());
    DWORD needed = 0;
    if (!QueryServiceConfigA(service, config, static_cast<DWORD>(storage.size()), &needed))
        return std::nullopt;
    return std::string(config->lpBinaryPathName ? config->lpBinaryPathName : "");
}

// The program without the quotes around it; an entry without quotes is taken whole.
std::string ProgramOf(const std::string& binaryPath) {
    if (binaryPath.empty() || binaryPath[0] != '"') return binaryPath;
    // For "C:\a b\p.exe" -x in quotes this yields C:\a b\p.exe; without a closing quote, find
    // gives npos and everything after the opening quote is kept.
    return binaryPath.substr(1, binaryPath.find('"', 1) - 1);
}

bool QueryStatus(SC_HANDLE service, SERVICE_STATUS_PROCESS& status) {
    DWORD needed = 0;
    return QueryServiceStatusEx(service, SC_STATUS_PROCESS_INFO, reinterpret_cast<BYTE*>(&status),
                                sizeof(status), &needed);
}

// A tenth of the service's own estimate of its pending step, within sensible bounds.
DWORD PollInterval(const SERVICE_STATUS_PROCESS& status) {
    // A wait hint of 3000 ms gives 300 ms; a hint of 0 gives the 50 ms floor, and 20000 gives the
    // 1000 ms ceiling.
    return std::clamp<DWORD>(status.dwWaitHint / 10, 50, 1000);
}

}  // namespace

bool IsNtFamily() {
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof(version);
    // True only when the version can be read and the platform is the NT line.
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
    // An existing entry is repointed and its old path kept for the undo, with type, start mode and
    // display name set as well; if the old path cannot be read, the entry is left untouched.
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
    // Created is set only when this call made the entry, so UndoServiceChange deletes nothing it
    // did not create.
    return TServiceChange{true, {}};
}

void UndoServiceChange(const TServiceChange& change) {
    qv::TServiceHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
    if (!manager) return;
    qv::TServiceHandle service(
        OpenServiceA(manager.Get(), VellardServiceName, SERVICE_CHANGE_CONFIG | DELETE));
    if (!service) return;
    // A created entry is deleted; otherwise only the binary path goes back, and every other
    // setting stays SERVICE_NO_CHANGE.
    if (change.Created) {
        DeleteService(service.Get());
    } else {
        ChangeServiceConfigA(service.Get(), SERVICE_NO_CHANGE, SERVICE_NO_CHANGE, SERVICE_NO_CHANGE,
                             change.PreviousBinaryPath.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr);
    }
}

std::optional<std::string> RunningVellardProgram() {
    qv::TServiceHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
    qv::TServiceHandle service(
        OpenServiceA(manager.Get(), VellardServiceName, SERVICE_QUERY_CONFIG | SERVICE_QUERY_STATUS));
    SERVICE_STATUS_PROCESS status = {};
    // Any state other than stopped counts as running, including start pending and stop pending.
    if (!service || !QueryStatus(service.Get(), status) || status.dwCurrentState == SERVICE_STOPPED)
        return std::nullopt;
    std::optional<std::string> binaryPath = BinaryPathOf(service.Get());
    if (!binaryPath) return std::nullopt;
    return ProgramOf(*binaryPath);
}

TServiceStop StopVellardService() {
    qv::TServiceHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
    qv::TServiceHandle service(
        OpenServiceA(manager.Get(), VellardServiceName, SERVICE_QUERY_STATUS | SERVICE_STOP));
    SERVICE_STATUS_PROCESS status = {};
    if (!service) {
        // Without the right to stop it, a service that runs cannot be stopped.
        service.Reset(OpenServiceA(manager.Get(), VellardServiceName, SERVICE_QUERY_STATUS));
        bool running =
            service && QueryStatus(service.Get(), status) && status.dwCurrentState != SERVICE_STOPPED;
        return running ? TServiceStop::StillRunning : TServiceStop::NotRunning;
    }
    if (!QueryStatus(service.Get(), status) || status.dwCurrentState == SERVICE_STOPPED)
        return TServiceStop::NotRunning;
    // The process is opened while the status still holds its id; if this fails, only the service
    // state is waited on.
    qv::TKernelHandle process(OpenProcess(SYNCHRONIZE, FALSE, status.dwProcessId));
    ULONGLONG deadline = GetTickCount64() + StopTimeout;
    bool asked = false;
    // The stop request is sent only once; a start in progress is waited out first, and a stop
    // already in progress is only watched.
    while (status.dwCurrentState != SERVICE_STOPPED) {
        // A service takes no stop request while it is starting or already stopping.
        if (!asked && status.dwCurrentState != SERVICE_START_PENDING &&
            status.dwCurrentState != SERVICE_STOP_PENDING) {
            SERVICE_STATUS reported;
            if (!ControlService(service.Get(), SERVICE_CONTROL_STOP, &reported) &&
                GetLastError() != ERROR_SERVICE_NOT_ACTIVE)
                return TServiceStop::StillRunning;
            asked = true;
        }
        if (GetTickCount64() >= deadline) return TServiceStop::StillRunning;
        Sleep(PollInterval(status));
        if (!QueryStatus(service.Get(), status)) return TServiceStop::StillRunning;
    }
    // The process holds the program file until it has ended, a little after the service stopped.
    if (process) {
        ULONGLONG now = GetTickCount64();
        // The process wait gets only what is left of the same 30 s; once that is used up, the wait
        // is 0 and a process that has not ended gives StillRunning.
        DWORD left = now < deadline ? static_cast<DWORD>(deadline - now) : 0;
        if (WaitForSingleObject(process.Get(), left) != WAIT_OBJECT_0) return TServiceStop::StillRunning;
    }
    return TServiceStop::Stopped;
}

void RestartVellardService() {
    qv::TServiceHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
    qv::TServiceHandle service(
        OpenServiceA(manager.Get(), VellardServiceName, SERVICE_QUERY_STATUS | SERVICE_START));
    SERVICE_STATUS_PROCESS status = {};
    if (!service) return;
    // Waits out a pending stop for up to 30 s, then starts the service only if it reports stopped;
    // a failed query leaves the state at zero, so nothing is started.
    ULONGLONG deadline = GetTickCount64() + StopTimeout;
    while (QueryStatus(service.Get(), status) && status.dwCurrentState == SERVICE_STOP_PENDING &&
           GetTickCount64() < deadline)
        Sleep(PollInterval(status));
    if (status.dwCurrentState == SERVICE_STOPPED) StartServiceA(service.Get(), 0, nullptr);
}

}  // namespace qvinstall

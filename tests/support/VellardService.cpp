/*
 * Queries and removes the QuorvantaVellard service through the service control manager.
 * VellardState opens the service afresh on each call, so WaitForVellardState can poll it until a
 * state is reached. RemoveVellardService asks for a stop, deletes the service, closes its handles
 * and then waits until opening the service fails.
 */
#include "VellardService.h"

#include "SystemHandles.h"
#include "Waiting.h"

namespace qvsupport {
namespace {

qv::TServiceHandle OpenVellard(DWORD access) {
    qv::TServiceHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
    return qv::TServiceHandle(OpenServiceA(manager.Get(), kVellardServiceName, access));
}

}  // namespace

DWORD VellardState() {
    qv::TServiceHandle service = OpenVellard(SERVICE_QUERY_STATUS);
    SERVICE_STATUS status{};
    // A missing service and a failed query both read as 0, which no SERVICE_* state uses.
    if (!service || !QueryServiceStatus(service.Get(), &status)) return 0;
    return status.dwCurrentState;
}

bool WaitForVellardState(DWORD state, DWORD timeoutMs) {
    return uitest::WaitUntil([state] { return VellardState() == state; }, timeoutMs);
}

bool RemoveVellardService(DWORD timeoutMs) {
    {
        qv::TServiceHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
        qv::TServiceHandle service(
            OpenServiceA(manager.Get(), kVellardServiceName, SERVICE_STOP | SERVICE_QUERY_STATUS | DELETE));
        // A service that is already gone counts as removed.
        if (!service) return GetLastError() == ERROR_SERVICE_DOES_NOT_EXIST;
        SERVICE_STATUS status{};
        // A stopped service refuses the request; one that takes no stop request is deleted all the same.
        if (ControlService(service.Get(), SERVICE_CONTROL_STOP, &status))
            WaitForVellardState(SERVICE_STOPPED, timeoutMs);
        // The closing brace after this releases both handles before the wait below; the manager
        // keeps a deleted service while any handle to it is open.
        DeleteService(service.Get());
    }
    // Opening fails once the manager has let the service go.
    return uitest::WaitUntil([] { return !OpenVellard(SERVICE_QUERY_STATUS); }, timeoutMs);
}

}  // namespace qvsupport

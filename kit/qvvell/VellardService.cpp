/*
 * Runs a service that does no work of its own. ServiceMain registers the control handler, reports
 * start pending, reports running once a manual-reset stop event exists, and reports stopped when
 * the handler signals that event. State() holds the status handle and the event that ServiceMain
 * and ControlHandler share. RunAsService blocks in the dispatcher until the service has stopped.
 */
#include "VellardService.h"

#include <windows.h>

#include "SystemHandles.h"

namespace qvvell {
namespace {

// Not const, because SERVICE_TABLE_ENTRYA takes a char pointer.
char ServiceName[] = "QuorvantaVellard";

// The service's state lives for the one service this process runs.
struct TServiceState {
    SERVICE_STATUS_HANDLE Status = nullptr;
    qv::TKernelHandle StopEvent;
};

TServiceState& State() {
    static TServiceState state;
    return state;
}

void ReportState(DWORD state, DWORD waitHint) {
    SERVICE_STATUS status = {};
    status.dwServiceType = SERVICE_WIN32_OWN_PROCESS;
    status.dwCurrentState = state;
    // Stop and shutdown are accepted only while running, so the pending and stopped states accept
    // no controls.
    status.dwControlsAccepted = state == SERVICE_RUNNING ? SERVICE_ACCEPT_STOP | SERVICE_ACCEPT_SHUTDOWN : 0;
    status.dwWaitHint = waitHint;
    SetServiceStatus(State().Status, &status);
}

DWORD WINAPI ControlHandler(DWORD control, DWORD, void*, void*) {
    if (control == SERVICE_CONTROL_STOP || control == SERVICE_CONTROL_SHUTDOWN) {
        // Stop pending is reported before the event wakes ServiceMain, which then reports stopped.
        ReportState(SERVICE_STOP_PENDING, 3000);
        SetEvent(State().StopEvent.Get());
        return NO_ERROR;
    }
    // Interrogate must succeed; every other control is refused.
    return control == SERVICE_CONTROL_INTERROGATE ? NO_ERROR : ERROR_CALL_NOT_IMPLEMENTED;
}

void WINAPI ServiceMain(DWORD, char**) {
    TServiceState& state = State();
    state.Status = RegisterServiceCtrlHandlerExA(ServiceName, ControlHandler, nullptr);
    if (!state.Status) return;
    ReportState(SERVICE_START_PENDING, 3000);
    // The event is manual-reset, so once set it stays signalled for the wait below.
    state.StopEvent.Reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    if (!state.StopEvent) {
        ReportState(SERVICE_STOPPED, 0);
        return;
    }
    ReportState(SERVICE_RUNNING, 0);
    WaitForSingleObject(state.StopEvent.Get(), INFINITE);
    ReportState(SERVICE_STOPPED, 0);
}

}  // namespace

bool RunAsService() {
    SERVICE_TABLE_ENTRYA table[] = {{ServiceName, ServiceMain}, {nullptr, nullptr}};
    return StartServiceCtrlDispatcherA(table) != FALSE;
}

}  // namespace qvvell

// A stand-in for a Vellard that does not stop: it runs as the "QuorvantaVellard" service, takes no stop
// request, and ends when its test sets the event below (or after a minute, so that none outlives a test).
#include <windows.h>

#include "StubbornVellard.h"
#include "SystemHandles.h"

namespace {

char ServiceName[] = "QuorvantaVellard";

DWORD WINAPI RefuseControls(DWORD control, DWORD, void*, void*) {
    return control == SERVICE_CONTROL_INTERROGATE ? NO_ERROR : ERROR_CALL_NOT_IMPLEMENTED;
}

void Report(SERVICE_STATUS_HANDLE handle, DWORD state) {
    SERVICE_STATUS status = {};
    status.dwServiceType = SERVICE_WIN32_OWN_PROCESS;
    status.dwCurrentState = state;
    SetServiceStatus(handle, &status);
}

void WINAPI ServiceMain(DWORD, char**) {
    SERVICE_STATUS_HANDLE handle = RegisterServiceCtrlHandlerExA(ServiceName, RefuseControls, nullptr);
    if (!handle) return;
    qv::TKernelHandle end(CreateEventA(nullptr, TRUE, FALSE, StubbornVellardEndEvent));
    Report(handle, SERVICE_RUNNING);
    if (end) WaitForSingleObject(end.Get(), 60000);
    Report(handle, SERVICE_STOPPED);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    SERVICE_TABLE_ENTRYA table[] = {{ServiceName, ServiceMain}, {nullptr, nullptr}};
    return StartServiceCtrlDispatcherA(table) ? 0 : 1;
}

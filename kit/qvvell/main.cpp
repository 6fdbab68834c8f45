// qvvell.exe, the Quorvanta Vellard: a service under the service manager, a background program else.
#include <windows.h>

#include "BackgroundProgram.h"
#include "VellardService.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (qvvell::RunAsService()) return 0;
    if (GetLastError() != ERROR_FAILED_SERVICE_CONTROLLER_CONNECT) return 1;
    return qvvell::RunInBackground();
}

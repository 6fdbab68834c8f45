// qvuninst.exe "<install log>": removes the Quorvanta installation that the log describes.
#include <windows.h>

#include <cstdlib>

#include "Uninstall.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (__argc != 2) return 2;
    return qvuninst::Uninstall(__argv[1]) == qvuninst::TUninstallResult::Removed ? 0 : 1;
}

// The entry routine.
#include <windows.h>

#include "SetupProgram.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return RunSetupProgram(); }

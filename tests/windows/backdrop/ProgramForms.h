// The program's four forms created once in the test process, in the order and with the module
// start-up steps of setup.exe, against the recording test engine (every request succeeds).
#pragma once

#include <windows.h>

#include "Formlib.h"

formlib::TApplication& ProgramForms();

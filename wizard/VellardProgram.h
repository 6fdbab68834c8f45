// The Vellard as a program below the destination directory, for platforms without services.
#pragma once

#include <string>

// The destination, a backslash (always, also after one that ends it) and "bin\qvvell.exe".
std::string VellardProgramPath(const std::string& dest);

// Starts that program in the destination directory without waiting for it; shows the error text
// when it cannot be started.
void StartVellardProgram(const char* dest);

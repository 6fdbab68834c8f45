// Which family of Windows the program runs on; the shortcuts and the Vellard start depend on it.
#pragma once

// The version record's platform is the NT family's (VER_PLATFORM_WIN32_NT); false for any other.
bool IsNtFamily();

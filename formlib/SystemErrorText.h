// The words that Windows has for a system error code, for the library's error messages.
#pragma once

#include <windows.h>

#include <string>

namespace formlib {

// The text that Windows gives for a system error code, without its line end.
std::string SystemErrorText(DWORD code);

}  // namespace formlib

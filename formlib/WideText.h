// Texts of the program's 8-bit code page as the wide texts that some Win32 and shell calls take.
#pragma once

#include <string>

namespace formlib {

// The text converted from the active code page (CP_ACP).
std::wstring ToWide(const std::string& text);

}  // namespace formlib

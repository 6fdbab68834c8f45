// Pictures of what the program shows: the whole screen of the calling process's desktop.
#pragma once

#include <string>

namespace e2e {

// Saves the screen as a 24-bit BMP file; false when it could not be written.
bool SaveScreen(const std::string& path);

}  // namespace e2e

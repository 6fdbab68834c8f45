// Pictures of the screen as 24-bit BMP files, for a person to look at after a run.
#pragma once

#include <windows.h>

#include <string>

namespace uitest {

// The folder for screenshots in the build folder (made when missing).
std::string ScreenshotFolder();
// Saves the whole screen, or one window's rectangle of it, once two captures in a row agree (a
// window that was just shown may not have painted yet); false when the file could not be written.
bool SaveScreenshot(const std::string& path);
// The window is repainted first, and its thread has handled that before the capture.
bool SaveWindowScreenshot(HWND window, const std::string& path);

}  // namespace uitest

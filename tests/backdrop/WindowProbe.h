// Finding and driving windows by caption and by the "Name" property, in this process or another:
// everything goes through window messages, so the same calls answer a dialog of a separate
// setup.exe and a modal form of the test program itself (from a helper thread).
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace backdroptest {

// A memory device context, deleted once.
class TMemoryDC {
public:
    explicit TMemoryDC(HDC compatible) : dc_(CreateCompatibleDC(compatible)) {}
    ~TMemoryDC() { DeleteDC(dc_); }
    TMemoryDC(const TMemoryDC&) = delete;
    TMemoryDC& operator=(const TMemoryDC&) = delete;
    HDC Get() const { return dc_; }

private:
    HDC dc_;
};

// Checks the condition every 20 ms until it holds or the timeout passes; returns its last value.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(30));

// A top-level window of the process with exactly this caption; visible ones only unless told.
HWND FindTopWindow(DWORD processId, const std::string& caption, bool visibleOnly = true);
// The captions of the process's visible top-level windows, to tell what a program waits on.
std::vector<std::string> VisibleCaptions(DWORD processId);
// A descendant of root whose "Name" property is name.
HWND FindNamed(HWND root, const std::string& name);

std::string WindowText(HWND window);
std::vector<std::string> ListBoxLines(HWND list);
bool IsTopmost(HWND window);
// upper stands before lower in the Z order of the top-level windows.
bool IsAbove(HWND upper, HWND lower);

// Clicks a button without waiting for what the click starts (a modal loop, say).
void Click(HWND button);
// A key pressed on the control that holds the focus in the window's thread.
void PressKey(HWND window, WPARAM key);
// The window's close box.
void PressCloseBox(HWND window);

// Saves the whole screen as a 24-bit BMP file under the test programs' folder, in screenshots\.
std::string SaveScreenshot(const std::string& name);

}  // namespace backdroptest

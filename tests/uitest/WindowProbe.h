// Finding, reading and prodding windows by their captions and by the "Name" property that the form
// library gives its controls, in this process or in another. Every read is a window message with a
// time limit, so the same calls serve a test's own forms (from a helper thread too) and a separate
// setup.exe that may be busy or gone.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace uitest {

// How long a window of another thread may take to answer one message.
constexpr DWORD kAnswerTimeoutMs = 20000;

// The message's result, or nothing when the window did not answer in time or its thread hangs.
std::optional<LRESULT> SendWithin(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                  DWORD timeoutMs = kAnswerTimeoutMs);
// Waits until the window's thread has handled every message posted to it so far.
bool Settle(HWND window, DWORD timeoutMs = kAnswerTimeoutMs);

// The "Name" property ("" when the window has none).
std::string ControlName(HWND window);
// The window's text; "" when the window does not answer in time.
std::string WindowText(HWND window, DWORD timeoutMs = kAnswerTimeoutMs);
// A list box's lines; the lines before the first one that was not answered in time.
std::vector<std::string> ListItems(HWND list, DWORD timeoutMs = kAnswerTimeoutMs);

// The process's top-level windows, from the top of the Z order down.
std::vector<HWND> TopWindows(DWORD processId);
// A top-level window of the process with exactly this caption; visible ones only unless told.
HWND FindTopWindow(DWORD processId, const std::string& caption, bool visibleOnly = true);
// The visible top-level window of the process whose "Name" is name ("TSetupDialogFrm",
// "MessageDialog", ...), or nullptr.
HWND FindForm(DWORD processId, const std::string& name);
// The captions of the process's visible top-level windows, to tell what a program waits on.
std::vector<std::string> VisibleCaptions(DWORD processId);

std::vector<HWND> Descendants(HWND parent);
// The first descendant whose "Name" is name, or nullptr (also for no parent).
HWND FindControl(HWND parent, const std::string& name);

// The window that has the keyboard focus in that thread (or in the window's thread), or nullptr.
HWND ThreadFocus(DWORD threadId);
HWND ThreadFocus(HWND window);
// Where a key pressed on the window goes: the focus in its thread, or the window itself.
HWND KeyTarget(HWND window);

bool IsTopmost(HWND window);
// upper stands before lower in the Z order of the top-level windows.
bool IsAbove(HWND upper, HWND lower);

// Posted, so that a modal loop that the button, the key or the close box starts does not hold the
// caller.
void PostClick(HWND button);
void PostCloseBox(HWND window);
// A key pressed and released on target, as the keyboard sends it.
void PostKey(HWND target, UINT virtualKey);
// Alt with a letter, as the accelerator of a label or a button.
void PostAltKey(HWND target, char letter);

}  // namespace uitest

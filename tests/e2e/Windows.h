// Driving the windows of another process by the names its controls carry (the window property
// "Name", a global atom) and by their captions. Finding and reading them, and waiting, is the shared
// window probe's; what only these tests do (typing, ticks, answering a message dialog) is here.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "Waiting.h"
#include "WindowProbe.h"

namespace e2e {

using uitest::ControlName;
using uitest::FindControl;
using uitest::FindForm;
using uitest::kWaitTimeoutMs;
using uitest::ListItems;
using uitest::PostClick;
using uitest::PostCloseBox;
using uitest::Settle;
using uitest::WaitUntil;
using uitest::WindowText;

// Waits for the visible top-level window of the process with that name; null after the timeout.
HWND WaitForForm(DWORD processId, const std::string& name, DWORD timeoutMs = kWaitTimeoutMs);

bool Visible(HWND window);
bool Enabled(HWND window);

// Types a text into an edit field (its whole text is replaced, as select-all and typing would).
void TypeText(HWND edit, const std::string& text);

// The check list box's ticks (the tick lives in each line's item data).
std::vector<bool> ListTicks(HWND list);
// Clicks the tick box of a line, as the mouse does.
void ClickTick(HWND list, int line);

// One of our message dialogs as it stood when it was answered.
struct TDialogSeen {
    int type = 0;  // 1 warning, 2 error, 3 information
    std::string caption;
    std::string text;
    std::vector<std::string> buttons;  // names of the visible buttons, in order
};

// Waits for a message dialog of the process, records it and presses the named button. A dialog
// whose type is 0 was not seen in time.
TDialogSeen AnswerDialog(DWORD processId, const std::string& button, DWORD timeoutMs = kWaitTimeoutMs);

}  // namespace e2e

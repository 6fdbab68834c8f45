// Reading and driving the windows of another process by the names its controls carry (the window
// property "Name", a global atom) and by their captions.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "Wait.h"

namespace e2e {

std::string ControlName(HWND window);
std::string WindowText(HWND window);

// The visible top-level window of the process with that name ("TSetupDialogFrm", "MessageDialog",
// ...), or null.
HWND FindForm(DWORD processId, const std::string& name);
// Waits for it; null after the timeout.
HWND WaitForForm(DWORD processId, const std::string& name, DWORD timeoutMs = kDefaultTimeout);
// The descendant control of that name, or null.
HWND FindControl(HWND parent, const std::string& name);

bool Visible(HWND window);
bool Enabled(HWND window);

// A button press as a click would make it: posted, so that a modal window it opens does not hold us.
void Press(HWND button);
// Types a text into an edit field (its whole text is replaced, as select-all and typing would).
void TypeText(HWND edit, const std::string& text);
// Posts a close request as the caption's close box does.
void CloseBox(HWND window);
// Waits until the other process has handled every message posted to it so far.
bool Settle(HWND window, DWORD timeoutMs = kDefaultTimeout);

// The check list box's lines and ticks (the tick lives in each line's item data).
std::vector<std::string> ListLines(HWND list);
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
TDialogSeen AnswerDialog(DWORD processId, const std::string& button, DWORD timeoutMs = kDefaultTimeout);

}  // namespace e2e

// Drives the wizard's real windows as a person would: button clicks, clicks on the lines and boxes
// of the component list, keys and typing.
#pragma once

#include <windows.h>

#include <string>

#include "Setupdialog.h"

namespace wizardtest {

// A click on a visible, enabled button.
void ClickButton(formlib::TButton& button);
// A mouse click on line i of the component list: on its box, or on its text.
void ClickListBox(TSetupDialogFrm& wizard, int line);
void ClickListLine(TSetupDialogFrm& wizard, int line);
// A key pressed and released in the given window.
void PressKey(HWND window, WPARAM key);
// Types the text into an edit, key by key, at its caret.
void Type(formlib::TEdit& edit, const std::string& text);
// Replaces an edit's text the way a paste over a selection does.
void Paste(formlib::TEdit& edit, const std::string& text);
// Walks from the welcome page to the page of the given index with Next.
void WalkTo(TSetupDialogFrm& wizard, int page);

}  // namespace wizardtest

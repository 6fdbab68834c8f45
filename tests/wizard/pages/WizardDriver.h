// Drives the wizard's real windows as a person would, through the UI test helpers: button clicks,
// clicks on the lines and boxes of the component list, keys and edits of the path field.
#pragma once

#include <string>

#include "Setupdialog.h"

namespace wizardtest {

// A click on a button that must be visible and enabled.
void ClickButton(formlib::TButton& button);
// A mouse click on line i of the component list: on its box, or on its text.
void ClickListBox(TSetupDialogFrm& wizard, int line);
void ClickListLine(TSetupDialogFrm& wizard, int line);
// Replaces an edit's text the way a paste over the whole text does.
void Paste(formlib::TEdit& edit, const std::string& text);
// Walks from the welcome page to the page of the given index with Next.
void WalkTo(TSetupDialogFrm& wizard, int page);

}  // namespace wizardtest

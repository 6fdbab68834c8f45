/*
 * Carries out the driver's actions on the wizard's real windows through the UI test helpers.
 * Button clicks check that the button can be clicked, click it and then run Pump. Clicks on the
 * component list go to points worked out from the list box's own line rectangles. WalkTo repeats
 * Next clicks and checks that each one advances exactly one page.
 */
#include "WizardDriver.h"

#include <gtest/gtest.h>

#include "UiTest.h"
#include "WizardBed.h"

namespace wizardtest {

namespace {

// LB_GETITEMRECT fills the line's rectangle in the list box's client coordinates; if the message
// fails, the rectangle stays all zero.
RECT LineRect(TSetupDialogFrm& wizard, int line) {
    RECT rect{};
    SendMessageA(wizard.ComponentList->Handle(), LB_GETITEMRECT, line, reinterpret_cast<LPARAM>(&rect));
    return rect;
}

}  // namespace

// A failed ASSERT in a void helper returns only from this helper, so the calling test goes on, but
// the failure is already recorded.
void ClickButton(formlib::TButton& button) {
    ASSERT_TRUE(IsWindowVisible(button.Handle())) << button.Name();
    ASSERT_TRUE(IsWindowEnabled(button.Handle())) << button.Name();
    uitest::Click(button.Handle());
    Pump();
}

void ClickListBox(TSetupDialogFrm& wizard, int line) {
    const RECT rect = LineRect(wizard, line);
    // The point is 8 pixels in from the line's left edge, where the line's box is, and halfway
    // down the line; ClickListLine uses 60 pixels to land on the text instead.
    uitest::MouseClickAt(wizard.ComponentList->Handle(), rect.left + 8, (rect.top + rect.bottom) / 2);
}

void ClickListLine(TSetupDialogFrm& wizard, int line) {
    const RECT rect = LineRect(wizard, line);
    uitest::MouseClickAt(wizard.ComponentList->Handle(), rect.left + 60, (rect.top + rect.bottom) / 2);
}

void Paste(formlib::TEdit& edit, const std::string& text) {
    // Selecting from 0 to -1 selects the whole text, so the replacement takes its place; TRUE
    // makes the replacement undoable, as a paste is.
    SendMessageA(edit.Handle(), EM_SETSEL, 0, -1);
    SendMessageA(edit.Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
    Pump();
}

void WalkTo(TSetupDialogFrm& wizard, int page) {
    // Does nothing when the wizard is already on or past the page; each click must raise
    // FCurrentPage by exactly one, or the walk stops at the failed ASSERT.
    while (wizard.FCurrentPage < page) {
        const int before = wizard.FCurrentPage;
        ClickButton(*wizard.next);
        ASSERT_EQ(before + 1, wizard.FCurrentPage);
    }
}

}  // namespace wizardtest

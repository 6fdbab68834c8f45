/*
 * Sends window messages straight to the wizard's controls and pumps after each one, so every
 * action's effects are handled before the test's next line runs. List clicks get the line's
 * rectangle through LB_GETITEMRECT and click at its vertical middle, 8 pixels in for the check box
 * or 60 pixels in for the text. WalkTo presses Next repeatedly and asserts that each press
 * advances exactly one page.
 */
#include "WizardDriver.h"

#include <gtest/gtest.h>

#include "WizardBed.h"

namespace wizardtest {

namespace {

LPARAM Point(int x, int y) { return MAKELPARAM(x, y); }

void ClickAt(HWND window, int x, int y) {
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, Point(x, y));
    SendMessageA(window, WM_LBUTTONUP, 0, Point(x, y));
    Pump();
}

RECT LineRect(TSetupDialogFrm& wizard, int line) {
    RECT rect{};
    SendMessageA(wizard.ComponentList->Handle(), LB_GETITEMRECT, line, reinterpret_cast<LPARAM>(&rect));
    return rect;
}

}  // namespace

void ClickButton(formlib::TButton& button) {
    // ASSERT_TRUE returns only from this function, so a hidden or disabled button is not clicked
    // and the calling test goes on.
    ASSERT_TRUE(IsWindowVisible(button.Handle())) << button.Name();
    ASSERT_TRUE(IsWindowEnabled(button.Handle())) << button.Name();
    SendMessageA(button.Handle(), BM_CLICK, 0, 0);
    Pump();
}

void ClickListBox(TSetupDialogFrm& wizard, int line) {
    RECT rect = LineRect(wizard, line);
    ClickAt(wizard.ComponentList->Handle(), rect.left + 8, (rect.top + rect.bottom) / 2);
}

void ClickListLine(TSetupDialogFrm& wizard, int line) {
    RECT rect = LineRect(wizard, line);
    ClickAt(wizard.ComponentList->Handle(), rect.left + 60, (rect.top + rect.bottom) / 2);
}

void PressKey(HWND window, WPARAM key) {
    SendMessageA(window, WM_KEYDOWN, key, 1);
    SendMessageA(window, WM_KEYUP, key, 0xC0000001);
    Pump();
}

void Type(formlib::TEdit& edit, const std::string& text) {
    // Each character is cast to unsigned char so that bytes above 127 are not sign-extended into
    // the WPARAM.
    for (char c : text) SendMessageA(edit.Handle(), WM_CHAR, static_cast<unsigned char>(c), 1);
    Pump();
}

void Paste(formlib::TEdit& edit, const std::string& text) {
    SendMessageA(edit.Handle(), EM_SETSEL, 0, -1);
    SendMessageA(edit.Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
    Pump();
}

void WalkTo(TSetupDialogFrm& wizard, int page) {
    while (wizard.FCurrentPage < page) {
        const int before = wizard.FCurrentPage;
        ClickButton(*wizard.next);
        // The assert ends the walk when a Next check keeps the page or skips one; without it a
        // page that never advances would loop forever.
        ASSERT_EQ(before + 1, wizard.FCurrentPage);
    }
}

}  // namespace wizardtest

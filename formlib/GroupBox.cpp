// TGroupBox: a framed caption around other controls, on its parent's background.
#include "StdCtrls.h"

namespace formlib {

TGroupBox::TGroupBox() {
    parentColor_ = true;
    tabStop_ = false;
}

void TGroupBox::CreateHandle() { CreateControlWindow("BUTTON", BS_GROUPBOX | WS_CLIPCHILDREN); }

// The system's group box leaves its inside to its parent, which clips it away: it erases it itself.
LRESULT TGroupBox::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ERASEBKGND) {
        RECT client{};
        GetClientRect(handle_, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, BrushFor(BackgroundColor()));
        return 1;
    }
    return TWinControl::WndProc(message, wParam, lParam);
}

}  // namespace formlib

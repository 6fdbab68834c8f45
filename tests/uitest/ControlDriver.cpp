// Driving controls by name on the test's own thread, as a person would.
#include "Application.h"
#include "UiTest.h"

namespace uitest {

namespace {

// Keys go to this thread's focused window; when nothing here has the focus they go to the thread's
// active window instead, which may also be null.
HWND FocusOrActive() {
    HWND target = GetFocus();
    return target != nullptr ? target : GetActiveWindow();
}

}  // namespace

void Click(HWND control) {
    SendMessageA(control, BM_CLICK, 0, 0);
    PumpMessages();
}

// x and y are client coordinates of the control, packed into one LPARAM. Both messages are posted
// first and then dispatched together by the pump.
void MouseClickAt(HWND control, int x, int y) {
    LPARAM point = MAKELPARAM(x, y);
    PostMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, point);
    PostMessageA(control, WM_LBUTTONUP, 0, point);
    PumpMessages();
}

void MouseClick(HWND control) {
    RECT client{};
    GetClientRect(control, &client);
    MouseClickAt(control, client.right / 2, client.bottom / 2);
}

void TypeText(HWND control, const std::string& text) {
    // Each byte becomes one WM_CHAR with a repeat count of 1. The cast to unsigned char keeps
    // bytes above 0x7F from turning into huge wParam values.
    for (char c : text) {
        PostMessageA(control, WM_CHAR, static_cast<unsigned char>(c), 1);
    }
    PumpMessages();
}

// Shift is faked in this thread's keyboard state, so a handler that reads it while the pump
// dispatches the key sees Shift down. The state is read again before restoring so that only the
// Shift entry is put back.
void PressKey(UINT virtualKey, bool shift) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    BYTE savedShift = keys[VK_SHIFT];
    if (shift) {
        keys[VK_SHIFT] = 0x80;
        SetKeyboardState(keys);
    }
    PostKey(FocusOrActive(), virtualKey);
    PumpMessages();
    if (shift) {
        GetKeyboardState(keys);
        keys[VK_SHIFT] = savedShift;
        SetKeyboardState(keys);
    }
}

void PressAltKey(char letter) {
    PostAltKey(FocusOrActive(), letter);
    PumpMessages();
}

void Focus(HWND control) {
    SetFocus(control);
    PumpMessages();
}

HWND FocusedWindow() { return GetFocus(); }

std::string FocusedName() {
    HWND focus = GetFocus();
    return focus != nullptr ? ControlName(focus) : std::string();
}

// WM_QUIT is posted again and pumping stops, so an outer loop still receives it. Every other
// message is dispatched through the application's DispatchOne rather than DispatchMessageA.
void PumpMessages() {
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        formlib::TApplication::Current().DispatchOne(message);
    }
}

// The pump runs before every check, so the condition sees the effect of anything posted. Checks
// repeat every 10 ms until the condition holds or timeoutMs passes.
bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    return WaitUntil(
        [&] {
            PumpMessages();
            return condition();
        },
        timeoutMs, 10);
}

}  // namespace uitest

// Driving controls by name on the test's own thread, as a person would.
#include "Application.h"
#include "UiTest.h"

namespace uitest {

namespace {

struct TFindState {
    std::string name;
    HWND found = nullptr;
};

BOOL CALLBACK MatchName(HWND window, LPARAM state) {
    auto* s = reinterpret_cast<TFindState*>(state);
    if (ControlName(window) != s->name) return TRUE;
    s->found = window;
    return FALSE;
}

struct TCaptionState {
    std::string caption;
    HWND found = nullptr;
};

BOOL CALLBACK MatchCaption(HWND window, LPARAM state) {
    auto* s = reinterpret_cast<TCaptionState*>(state);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId() || !IsWindowVisible(window) || WindowText(window) != s->caption)
        return TRUE;
    s->found = window;
    return FALSE;
}

void PostKeyTo(HWND target, UINT message, UINT key, bool down, bool alt) {
    UINT scan = MapVirtualKeyA(key, MAPVK_VK_TO_VSC);
    LPARAM lParam = 1 | (static_cast<LPARAM>(scan) << 16);
    if (alt) lParam |= static_cast<LPARAM>(KF_ALTDOWN) << 16;
    if (!down) lParam |= static_cast<LPARAM>(0xC0000000u);
    PostMessageA(target, message, key, lParam);
}

}  // namespace

std::string ControlName(HWND window) {
    auto atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropW(window, L"Name")));
    if (atom == 0) return {};
    wchar_t wide[256] = {};
    UINT length = GlobalGetAtomNameW(atom, wide, 256);
    if (length == 0) return {};
    char narrow[512] = {};
    int bytes = WideCharToMultiByte(CP_ACP, 0, wide, static_cast<int>(length), narrow, sizeof narrow, nullptr,
                                    nullptr);
    return std::string(narrow, static_cast<size_t>(bytes));
}

HWND FindControl(HWND parent, const std::string& name) {
    TFindState state{name, nullptr};
    EnumChildWindows(parent, &MatchName, reinterpret_cast<LPARAM>(&state));
    return state.found;
}

HWND FindTopLevelWindow(const std::string& caption) {
    TCaptionState state{caption, nullptr};
    EnumWindows(&MatchCaption, reinterpret_cast<LPARAM>(&state));
    return state.found;
}

std::string WindowText(HWND window) {
    auto length = static_cast<int>(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0));
    std::string text(static_cast<size_t>(length) + 1, '\0');
    auto copied = static_cast<int>(SendMessageA(window, WM_GETTEXT, static_cast<WPARAM>(length + 1),
                                                reinterpret_cast<LPARAM>(text.data())));
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return text;
}

void Click(HWND control) {
    SendMessageA(control, BM_CLICK, 0, 0);
    PumpMessages();
}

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
    for (char c : text) {
        PostMessageA(control, WM_CHAR, static_cast<unsigned char>(c), 1);
    }
    PumpMessages();
}

void PressKey(UINT virtualKey, bool shift) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    BYTE savedShift = keys[VK_SHIFT];
    if (shift) {
        keys[VK_SHIFT] = 0x80;
        SetKeyboardState(keys);
    }
    HWND target = GetFocus();
    if (target == nullptr) target = GetActiveWindow();
    PostKeyTo(target, WM_KEYDOWN, virtualKey, true, false);
    PostKeyTo(target, WM_KEYUP, virtualKey, false, false);
    PumpMessages();
    if (shift) {
        GetKeyboardState(keys);
        keys[VK_SHIFT] = savedShift;
        SetKeyboardState(keys);
    }
}

void PressAltKey(char letter) {
    HWND target = GetFocus();
    if (target == nullptr) target = GetActiveWindow();
    UINT key = static_cast<UINT>(VkKeyScanA(letter) & 0xFF);
    PostKeyTo(target, WM_SYSKEYDOWN, key, true, true);
    PostKeyTo(target, WM_SYSKEYUP, key, false, true);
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

}  // namespace uitest

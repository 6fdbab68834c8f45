#include "Windows.h"

#include <stdexcept>

namespace e2e {
namespace {

// A click that the program refuses to let change the tick is waited for no longer than this.
constexpr DWORD kClickTimeout = 5000;

struct TSearch {
    DWORD processId;
    std::string name;
    HWND found;
};

BOOL CALLBACK MatchTopWindow(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<TSearch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->processId || !IsWindowVisible(window)) return TRUE;
    if (ControlName(window) != search->name) return TRUE;
    search->found = window;
    return FALSE;
}

BOOL CALLBACK MatchChild(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<TSearch*>(data);
    if (ControlName(window) != search->name) return TRUE;
    search->found = window;
    return FALSE;
}

BOOL CALLBACK CollectChild(HWND window, LPARAM data) {
    reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
    return TRUE;
}

std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> children;
    EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&children));
    return children;
}

LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kDefaultTimeout, &result)) {
        throw std::runtime_error("window does not answer message " + std::to_string(message));
    }
    return static_cast<LRESULT>(result);
}

}  // namespace

std::string ControlName(HWND window) {
    auto atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropW(window, L"Name")));
    if (atom == 0) return "";
    wchar_t wide[256] = {};
    UINT length = GlobalGetAtomNameW(atom, wide, 256);
    char narrow[512] = {};
    WideCharToMultiByte(CP_ACP, 0, wide, static_cast<int>(length), narrow, sizeof narrow - 1, nullptr,
                        nullptr);
    return narrow;
}

std::string WindowText(HWND window) {
    auto length = static_cast<int>(Send(window, WM_GETTEXTLENGTH, 0, 0));
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    auto copied =
        static_cast<int>(Send(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
    text.resize(static_cast<std::size_t>(std::max(copied, 0)));
    return text;
}

HWND FindForm(DWORD processId, const std::string& name) {
    TSearch search{processId, name, nullptr};
    EnumWindows(MatchTopWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForForm(DWORD processId, const std::string& name, DWORD timeoutMs) {
    HWND found = nullptr;
    WaitUntil([&] { return (found = FindForm(processId, name)) != nullptr; }, timeoutMs);
    return found;
}

HWND FindControl(HWND parent, const std::string& name) {
    TSearch search{0, name, nullptr};
    if (parent != nullptr) EnumChildWindows(parent, MatchChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool Visible(HWND window) { return window != nullptr && IsWindowVisible(window); }
bool Enabled(HWND window) { return window != nullptr && IsWindowEnabled(window); }

void Press(HWND button) { PostMessageA(button, BM_CLICK, 0, 0); }

void TypeText(HWND edit, const std::string& text) {
    Send(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void CloseBox(HWND window) { PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0); }

bool Settle(HWND window, DWORD timeoutMs) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, timeoutMs, &result) != 0;
}

std::vector<std::string> ListLines(HWND list) {
    std::vector<std::string> lines;
    auto count = static_cast<int>(Send(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        auto length = static_cast<int>(Send(list, LB_GETTEXTLEN, i, 0));
        // Another process's list text arrives intact only through the wide form of the message, and
        // Wine may hand the reply back in a block larger than the text.
        std::wstring wide(static_cast<std::size_t>(std::max(length, 0)) + 4096, L'\0');
        DWORD_PTR copied = 0;
        if (!SendMessageTimeoutW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(wide.data()), SMTO_ABORTIFHUNG,
                                 kDefaultTimeout, &copied)) {
            throw std::runtime_error("the list does not answer");
        }
        wide.resize(wcsnlen(wide.c_str(), wide.size()));
        char narrow[4096] = {};
        WideCharToMultiByte(CP_ACP, 0, wide.c_str(), static_cast<int>(wide.size()), narrow, sizeof narrow - 1,
                            nullptr, nullptr);
        lines.push_back(narrow);
    }
    return lines;
}

std::vector<bool> ListTicks(HWND list) {
    std::vector<bool> ticks;
    auto count = static_cast<int>(Send(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) ticks.push_back(Send(list, LB_GETITEMDATA, i, 0) != 0);
    return ticks;
}

void ClickTick(HWND list, int line) {
    auto top = static_cast<int>(Send(list, LB_GETTOPINDEX, 0, 0));
    auto height = static_cast<int>(Send(list, LB_GETITEMHEIGHT, 0, 0));
    auto count = static_cast<int>(Send(list, LB_GETCOUNT, 0, 0));
    bool toggles = line >= 0 && line < count && Enabled(list);
    bool before = toggles && Send(list, LB_GETITEMDATA, line, 0) != 0;
    LPARAM point = MAKELPARAM(6, (line - top) * height + height / 2);
    PostMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, point);
    PostMessageA(list, WM_LBUTTONUP, 0, point);
    Settle(list);
    // Sent messages overtake posted ones, so the settling answer may come before the click is handled;
    // a slower process then shows the old tick to the next read.
    if (toggles)
        WaitUntil([&] { return (Send(list, LB_GETITEMDATA, line, 0) != 0) != before; }, kClickTimeout);
}

TDialogSeen AnswerDialog(DWORD processId, const std::string& button, DWORD timeoutMs) {
    TDialogSeen seen;
    HWND dialog = WaitForForm(processId, "MessageDialog", timeoutMs);
    if (dialog == nullptr) return seen;
    seen.type = static_cast<int>(reinterpret_cast<INT_PTR>(GetPropA(dialog, "DialogType")));
    seen.caption = WindowText(dialog);
    seen.text = WindowText(FindControl(dialog, "Message"));
    HWND chosen = nullptr;
    for (HWND child : Children(dialog)) {
        std::string name = ControlName(child);
        if (name == "OK" || name == "Cancel" || name == "Retry" || name == "Ignore") {
            seen.buttons.push_back(name);
            if (name == button) chosen = child;
        }
    }
    if (chosen == nullptr)
        throw std::runtime_error("the dialog \"" + seen.text + "\" has no button " + button);
    Press(chosen);
    WaitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, timeoutMs);
    return seen;
}

}  // namespace e2e

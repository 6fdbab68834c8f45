#include "Windows.h"

#include <stdexcept>

namespace e2e {
namespace {

// A click that the program refuses to let change the tick is waited for no longer than this.
constexpr DWORD kClickTimeout = 5000;

// A message whose answer the test needs: a window that does not give it ends the test.
LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const std::optional<LRESULT> result = uitest::SendWithin(window, message, wParam, lParam);
    if (!result) throw std::runtime_error("window does not answer message " + std::to_string(message));
    return *result;
}

}  // namespace

HWND WaitForForm(DWORD processId, const std::string& name, DWORD timeoutMs) {
    HWND found = nullptr;
    WaitUntil([&] { return (found = FindForm(processId, name)) != nullptr; }, timeoutMs);
    return found;
}

bool Visible(HWND window) { return window != nullptr && IsWindowVisible(window); }
bool Enabled(HWND window) { return window != nullptr && IsWindowEnabled(window); }

void TypeText(HWND edit, const std::string& text) {
    Send(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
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
    for (HWND child : uitest::Descendants(dialog)) {
        std::string name = ControlName(child);
        if (name == "OK" || name == "Cancel" || name == "Retry" || name == "Ignore") {
            seen.buttons.push_back(name);
            if (name == button) chosen = child;
        }
    }
    if (chosen == nullptr)
        throw std::runtime_error("the dialog \"" + seen.text + "\" has no button " + button);
    PostClick(chosen);
    WaitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, timeoutMs);
    return seen;
}

}  // namespace e2e

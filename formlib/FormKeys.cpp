// Keyboard navigation of forms: Tab and Shift+Tab, Enter, Esc and Alt with an accelerator letter.
#include <algorithm>
#include <cctype>

#include "Forms.h"
#include "StdCtrls.h"

namespace formlib {

namespace {

// True when at least one direct child has a window of its own; TabStops treats such a control as a
// container rather than as a stop.
bool HasWindowChildren(const TWinControl& control) {
    return std::any_of(control.Controls().begin(), control.Controls().end(),
                       [](TControl* child) { return dynamic_cast<TWinControl*>(child) != nullptr; });
}

// The letter after the caption's single ampersand ("&&" is a plain ampersand), or 0.
char AcceleratorOf(const std::string& caption) {
    // Scans pairs of characters: "A&&B&C" skips the "&&" and returns 'C', "&ok" returns 'O', and a
    // trailing single '&' gives 0.
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[i + 1])));
    }
    return 0;
}

}  // namespace

// Collects the stops depth first; within each parent the windowed children are ordered by
// TabOrder, with equal values keeping their order in Controls().
std::vector<TWinControl*> TForm::TabStops() const {
    std::vector<TWinControl*> stops;
    std::function<void(const TWinControl&)> collect = [&](const TWinControl& parent) {
        std::vector<TWinControl*> children;
        for (TControl* child : parent.Controls()) {
            if (auto* window = dynamic_cast<TWinControl*>(child)) children.push_back(window);
        }
        // stable_sort keeps controls with the same TabOrder in the order in which they were added.
        std::stable_sort(children.begin(), children.end(), [](const TWinControl* a, const TWinControl* b) {
            return a->TabOrder() < b->TabOrder();
        });
        for (TWinControl* child : children) {
            // A hidden or disabled control is skipped together with everything inside it.
            if (!child->Visible() || !child->Enabled()) continue;
            if (HasWindowChildren(*child)) {
                collect(*child);
            } else if (child->tabStop_ && child->CanFocus()) {
                stops.push_back(child);
            }
        }
    };
    collect(*this);
    return stops;
}

// Moves the focus to the next or the previous stop and wraps around: with three stops, forward
// from the last gives the first, (2 + 1) % 3 = 0, and backward from the first gives the last, (0 +
// 3 - 1) % 3 = 2.
void TForm::SelectNext(bool forward) {
    std::vector<TWinControl*> stops = TabStops();
    if (stops.empty()) return;
    TWinControl* current = nullptr;
    // Walks up from the focused window to the form, so focus held by a window inside a stop still
    // counts as being on that stop.
    for (HWND window = GetFocus(); window != nullptr && window != handle_; window = GetParent(window)) {
        current = FromHandle(window);
        if (current != nullptr && std::find(stops.begin(), stops.end(), current) != stops.end()) break;
        current = nullptr;
    }
    auto position = std::find(stops.begin(), stops.end(), current);
    size_t count = stops.size();
    size_t next;
    if (position == stops.end()) {
        // When the focus is on no stop, Tab starts at the first one and Shift+Tab at the last.
        next = forward ? 0 : count - 1;
    } else {
        size_t index = static_cast<size_t>(position - stops.begin());
        next = forward ? (index + 1) % count : (index + count - 1) % count;
    }
    FocusControl(stops[next]);
}

// Returns the first showing, enabled button in owned_ order that is the default button (isDefault)
// or the cancel button.
TButton* TForm::FindButton(bool isDefault) const {
    for (const auto& control : owned_) {
        auto* button = dynamic_cast<TButton*>(control.get());
        if (button == nullptr || !(isDefault ? button->Default : button->Cancel)) continue;
        if (button->Showing() && button->Enabled()) return button;
    }
    return nullptr;
}

// A label's accelerator focuses its focus control; a button's or a radio button's presses it.
bool TForm::HandleAccelerator(char letter) {
    // Upper-cased to match AcceleratorOf, so Alt+a and Alt+A select the same control.
    letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    for (const auto& control : owned_) {
        auto* window = dynamic_cast<TWinControl*>(control.get());
        if (window == nullptr || !window->Showing() || !window->Enabled() || window->Handle() == nullptr)
            continue;
        // The label matches only when it shows its accelerator, has a focus control and that
        // control can take the focus; otherwise the search goes on.
        if (auto* label = dynamic_cast<TLabel*>(window)) {
            if (!label->ShowAccelChar || label->FocusControl == nullptr) continue;
            if (AcceleratorOf(label->Caption()) != letter || !label->FocusControl->CanFocus()) continue;
            FocusControl(label->FocusControl);
            return true;
        }
        bool pressable =
            dynamic_cast<TButton*>(window) != nullptr || dynamic_cast<TRadioButton*>(window) != nullptr;
        if (pressable && AcceleratorOf(window->Caption()) == letter) {
            FocusControl(window);
            // BM_CLICK is sent to the control's window, so the click takes the same path as a
            // mouse click.
            SendMessageA(window->Handle(), BM_CLICK, 0, 0);
            return true;
        }
    }
    return false;
}

// As the dialog manager does, the window that the key is meant for is asked first which keys it
// takes (WM_GETDLGCODE with the message); the form handles only the rest.
bool TForm::HandleDialogKey(const MSG& message) {
    // A true result tells the caller the key was taken and must not be dispatched; false lets it
    // pass.
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
    // A hidden or disabled form takes no keys, also those queued before it was hidden.
    if (!TakesInput()) return true;
    if (message.message == WM_SYSKEYDOWN) {
        // A WM_SYSKEYDOWN without Alt, such as F10 on its own, is left alone.
        if ((HIWORD(message.lParam) & KF_ALTDOWN) == 0) return false;
        // Maps the key to its unshifted character; only letters and digits are tried as
        // accelerators.
        UINT character = MapVirtualKeyA(static_cast<UINT>(message.wParam), MAPVK_VK_TO_CHAR);
        return std::isalnum(static_cast<int>(character & 0xFF)) &&
               HandleAccelerator(static_cast<char>(character));
    }
    auto dialogCode = static_cast<UINT>(
        SendMessageA(message.hwnd, WM_GETDLGCODE, message.wParam, reinterpret_cast<LPARAM>(&message)));
    // A control that reports DLGC_WANTMESSAGE gets every key, Tab, Enter and Esc included.
    if ((dialogCode & DLGC_WANTMESSAGE) != 0) return false;
    bool control = GetKeyState(VK_CONTROL) < 0;
    bool alt = GetKeyState(VK_MENU) < 0;
    // Tab, Enter or Esc pressed together with Ctrl or Alt are left to the control.
    if (control || alt) return false;
    switch (message.wParam) {
    case VK_TAB:
        if ((dialogCode & DLGC_WANTTAB) != 0) return false;
        // GetKeyState is negative while the key is held, so Shift moves backward.
        SelectNext(GetKeyState(VK_SHIFT) >= 0);
        return true;
    case VK_RETURN: {
        auto* focused = dynamic_cast<TButton*>(FromHandle(message.hwnd));
        // A focused push button takes Enter itself: with the focus on a Cancel button, Enter
        // clicks that button, not the default one.
        TButton* button =
            (dialogCode & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0 && focused != nullptr
                ? focused
                : FindButton(true);
        if (button == nullptr) return false;
        // A button that takes no input still swallows the key, with no click.
        if (!button->TakesInput()) return true;
        button->Click();
        return true;
    }
    case VK_ESCAPE: {
        TButton* button = FindButton(false);
        if (button == nullptr) return false;
        if (!button->TakesInput()) return true;
        button->Click();
        return true;
    }
    default:
        return false;
    }
}

}  // namespace formlib

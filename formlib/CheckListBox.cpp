// The check list box: an owner-drawn list box that paints its own lines, each with a tick box. The
// tick lives in the line's item data (0 or 1) beside its text, so that another process reads both.
#include <windowsx.h>

#include "ControlWindows.h"
#include "FormDefinition.h"
#include "StdCtrls.h"

namespace formlib {

namespace {
constexpr int kBoxSize = 13;
constexpr int kBoxMargin = 2;
// 2 + 13 + 2 = 17 pixels from the line's left edge.
constexpr int kBoxArea = kBoxMargin + kBoxSize + kBoxMargin;  // a click left of this toggles the box
}  // namespace

int TCheckListBox::Count() const {
    // Without a window the list has no lines, so every index check below fails.
    return handle_ ? static_cast<int>(::SendMessageA(handle_, LB_GETCOUNT, 0, 0)) : 0;
}

void TCheckListBox::Clear() {
    if (handle_) ::SendMessageA(handle_, LB_RESETCONTENT, 0, 0);
}

void TCheckListBox::Add(const std::string& text) {
    if (handle_ == nullptr) throw std::logic_error("TCheckListBox::Add before the window exists");
    // LB_ADDSTRING returns a negative code (LB_ERR or LB_ERRSPACE) on failure. The style has no
    // LBS_SORT, so the new line is the last one, and it starts unticked with item data 0.
    LRESULT index = ::SendMessageA(handle_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (index < 0) throw std::runtime_error("Cannot add a line to the list '" + Name() + "'");
    ::SendMessageA(handle_, LB_SETITEMDATA, index, 0);
}

std::string TCheckListBox::Item(int index) const {
    if (index < 0 || index >= Count())
        throw std::out_of_range("TCheckListBox::Item: no line " + std::to_string(index));
    LRESULT length = ::SendMessageA(handle_, LB_GETTEXTLEN, index, 0);
    // One extra byte for the terminating null that LB_GETTEXT writes; the string is then cut to
    // the copied length.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    LRESULT copied = ::SendMessageA(handle_, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied < 0 ? 0 : static_cast<size_t>(copied));
    return text;
}

bool TCheckListBox::Checked(int index) const {
    if (index < 0 || index >= Count())
        throw std::out_of_range("TCheckListBox::Checked: no line " + std::to_string(index));
    // Any nonzero item data counts as ticked.
    return ::SendMessageA(handle_, LB_GETITEMDATA, index, 0) != 0;
}

void TCheckListBox::SetChecked(int index, bool checked) {
    if (index < 0 || index >= Count())
        throw std::out_of_range("TCheckListBox::SetChecked: no line " + std::to_string(index));
    ::SendMessageA(handle_, LB_SETITEMDATA, index, checked ? 1 : 0);
    // Repaints only that line.
    InvalidateLine(index);
}

int TCheckListBox::ItemIndex() const {
    if (handle_ == nullptr) return -1;
    LRESULT index = ::SendMessageA(handle_, LB_GETCURSEL, 0, 0);
    // LB_GETCURSEL gives LB_ERR when no line is selected.
    return index == LB_ERR ? -1 : static_cast<int>(index);
}

void TCheckListBox::SetItemIndex(int index) {
    if (handle_ == nullptr) return;
    // -1 is allowed and clears the selection.
    if (index < -1 || index >= Count())
        throw std::out_of_range("TCheckListBox::SetItemIndex: no line " + std::to_string(index));
    ::SendMessageA(handle_, LB_SETCURSEL, index, 0);
}

void TCheckListBox::InvalidateLine(int index) const {
    RECT line{};
    // No erase is asked for; the buffered painting covers the whole line.
    if (::SendMessageA(handle_, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&line)) != LB_ERR)
        ::InvalidateRect(handle_, &line, FALSE);
}

void TCheckListBox::ToggleLine(int index) {
    // No range check: callers pass a line from a hit test or the current selection.
    bool checked = ::SendMessageA(handle_, LB_GETITEMDATA, index, 0) != 0;
    ::SendMessageA(handle_, LB_SETITEMDATA, index, checked ? 0 : 1);
    InvalidateLine(index);
}

void TCheckListBox::FireClick() { RunEvent(OnClick); }

void TCheckListBox::CreateHandle() {
    caption_.clear();
    // LBS_HASSTRINGS keeps the texts in the list box so that LB_GETTEXT works despite owner
    // drawing. LBS_NOINTEGRALHEIGHT keeps the height that was set instead of a whole number of
    // lines.
    CreateControlWindow("LISTBOX",
                        LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL,
                        WS_EX_CLIENTEDGE);
    ::SendMessageA(handle_, LB_SETITEMHEIGHT, 0, ItemHeight);
}

void TCheckListBox::DrawLine(HDC dc, const RECT& line, int index, bool selected) const {
    bool enabled = ::IsWindowEnabled(handle_) != FALSE;
    // The box is centred vertically: for a 17-pixel line, top is line.top + (17 - 13) / 2 =
    // line.top + 2.
    RECT box{line.left + kBoxMargin, line.top + (line.bottom - line.top - kBoxSize) / 2, 0, 0};
    box.right = box.left + kBoxSize;
    box.bottom = box.top + kBoxSize;
    UINT state = DFCS_BUTTONCHECK | DFCS_FLAT;
    if (::SendMessageA(handle_, LB_GETITEMDATA, index, 0) != 0) state |= DFCS_CHECKED;
    if (!enabled) state |= DFCS_INACTIVE;
    ::DrawFrameControl(dc, &box, DFC_BUTTON, state);

    RECT text = line;
    text.left += kBoxArea;
    // Only the text part is highlighted; the box stays on the list's background.
    if (selected) ::FillRect(dc, &text, ::GetSysColorBrush(COLOR_HIGHLIGHT));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(!enabled   ? COLOR_GRAYTEXT
                                     : selected ? COLOR_HIGHLIGHTTEXT
                                                : COLOR_WINDOWTEXT));
    std::string caption = Item(index);
    // A 2-pixel gap between the box area and the text.
    text.left += 2;
    ::DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
                DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// A click on a line, or one that moved the selection, is a click; a click on the box toggles it first.
LRESULT TCheckListBox::MouseDown(UINT message, WPARAM wParam, LPARAM lParam) {
    int x = GET_X_LPARAM(lParam);
    LRESULT hit = ::SendMessageA(handle_, LB_ITEMFROMPOINT, 0, lParam);
    // LB_ITEMFROMPOINT puts the index in the low word and a nonzero high word when the point lies
    // outside the client area, e.g. below the last line.
    int index = LOWORD(hit);
    bool onLine = HIWORD(hit) == 0 && index < Count();
    // The toggle comes before the list's own handling, so the repaint after it shows the new tick.
    // A disabled list toggles nothing.
    if (onLine && x < kBoxArea && ::IsWindowEnabled(handle_)) ToggleLine(index);
    // Taken before the default handling, so that a selection change made by this press can be
    // detected.
    int before = ItemIndex();
    // While Pressed, the LBN_SELCHANGE that the default handling sends is ignored by
    // HandleCommand, because this method fires the click itself below.
    mouseClick_ = TMouseClick::Pressed;
    LRESULT result = TWinControl::WndProc(message, wParam, lParam);
    // The default list box captures the mouse on a press; without capture no WM_LBUTTONUP reaches
    // this list to reset the state.
    if (::GetCapture() != handle_) mouseClick_ = TMouseClick::None;  // no release will follow here
    ::InvalidateRect(handle_, nullptr, FALSE);
    if (onLine || ItemIndex() != before) FireClick();
    return result;
}

LRESULT TCheckListBox::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT painted = 0;
    if (HandleListBoxPaintMessage(
            handle_, message, wParam, ColorToRGB(BackgroundColor()),
            [this](HDC d, const RECT& r, int i, bool s) { DrawLine(d, r, i, s); }, painted))
        return painted;
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A double click is handled like a press, so its second click toggles the box again.
        return MouseDown(message, wParam, lParam);
    case WM_LBUTTONUP: {
        // Releasing keeps the selection changes made during the default button-up handling from
        // firing a click as well.
        if (mouseClick_ == TMouseClick::Pressed) mouseClick_ = TMouseClick::Releasing;
        LRESULT result = TWinControl::WndProc(message, wParam, lParam);
        mouseClick_ = TMouseClick::None;
        ::InvalidateRect(handle_, nullptr, FALSE);
        return result;
    }
    case WM_CAPTURECHANGED:
        // Losing capture ends the press, so later selection changes fire clicks again.
        if (mouseClick_ == TMouseClick::Pressed) mouseClick_ = TMouseClick::None;  // lost to another window
        break;
    case WM_KEYDOWN:
        // Space toggles the selected line and runs OnClickCheck; returning 0 keeps the default
        // handling from seeing the key.
        if (wParam == VK_SPACE) {
            int index = ItemIndex();
            if (index >= 0) {
                ToggleLine(index);
                RunEvent(OnClickCheck);
            }
            return 0;
        }
        break;
    case WM_CHAR:
        // Without this, the list's type-ahead would look for a line starting with a space.
        if (wParam == ' ') return 0;  // the space bar ticks; it searches for no line
        break;
    default:
        break;
    }
    LRESULT result = TWinControl::WndProc(message, wParam, lParam);
    // The default handling may draw selection or focus changes; repainting the whole client area
    // restores this control's own drawing.
    if (ChangesListBoxLook(message)) ::InvalidateRect(handle_, nullptr, FALSE);
    return result;
}

void TCheckListBox::HandleCommand(WORD notifyCode) {
    // Only selection changes outside a mouse press fire here, e.g. from arrow keys; during a press
    // MouseDown fires the click.
    if (notifyCode == LBN_SELCHANGE && mouseClick_ == TMouseClick::None) FireClick();
}

bool TCheckListBox::ApplyProperty(const TDefProperty& property, TDefContext& context) {
    if (property.name == "OnClick") {
        OnClick = context.NotifyHandler(property);
    } else if (property.name == "OnClickCheck") {
        OnClickCheck = context.NotifyHandler(property);
    } else if (property.name == "ItemHeight") {
        ItemHeight = static_cast<int>(context.Integer(property));
    } else {
        return TWinControl::ApplyProperty(property, context);
    }
    return true;
}

}  // namespace formlib

// The owner-drawn list box: its window, its painting and the end of its message handling.
#include "OwnerDrawListBox.h"

#include "BufferedPaint.h"
#include "FormDefinition.h"
#include "GdiHandles.h"

namespace formlib {

namespace {

// Messages after which the list may show another selection or focus.
bool ChangesListLook(UINT message) {
    switch (message) {
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_MOUSEWHEEL:
    case WM_VSCROLL:
    case WM_TIMER:
    case WM_ENABLE:
    case LB_SETCURSEL:
    case LB_SETCARETINDEX:
        return true;
    default:
        return false;
    }
}

}  // namespace

// LBS_HASSTRINGS keeps each line's text inside the list so that LineText can read it back, and
// LBS_OWNERDRAWFIXED gives every line one height, sent from ItemHeight once the window exists.
void TOwnerDrawListBox::CreateHandle() {
    caption_.clear();
    CreateControlWindow("LISTBOX",
                        LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL,
                        WS_EX_CLIENTEDGE);
    ::SendMessageA(handle_, LB_SETITEMHEIGHT, 0, ItemHeight);
}

std::string TOwnerDrawListBox::LineText(int index) const {
    // LB_GETTEXTLEN answers with a negative LB_ERR for an index that has no line, which yields the
    // empty string.
    LRESULT length = ::SendMessageA(handle_, LB_GETTEXTLEN, index, 0);
    if (length < 0) return std::string();
    // One byte more than the length, for the terminating zero that LB_GETTEXT writes; the string
    // is then cut to the count the list reports as copied.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    LRESULT copied = ::SendMessageA(handle_, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied < 0 ? 0 : static_cast<size_t>(copied));
    return text;
}

void TOwnerDrawListBox::PaintLines(HDC dc, const RECT& client) const {
    // The whole client area is filled first, so the space below the last line shows the background
    // too.
    qv::TGdiObject fill(::CreateSolidBrush(ColorToRGB(BackgroundColor())));
    ::FillRect(dc, &client, static_cast<HBRUSH>(fill.Get()));
    HFONT font = reinterpret_cast<HFONT>(::SendMessageA(handle_, WM_GETFONT, 0, 0));
    HGDIOBJ oldFont = font ? ::SelectObject(dc, font) : nullptr;
    int count = static_cast<int>(::SendMessageA(handle_, LB_GETCOUNT, 0, 0));
    // LB_GETCURSEL gives -1 when nothing is selected, which matches no index, so no line is drawn
    // selected.
    int selected = static_cast<int>(::SendMessageA(handle_, LB_GETCURSEL, 0, 0));
    int caret = static_cast<int>(::SendMessageA(handle_, LB_GETCARETINDEX, 0, 0));
    bool focused = ::GetFocus() == handle_;
    // Drawing starts at the first visible line and stops at the first line whose rectangle begins
    // below the client area, or when the list reports an error for the index.
    for (int i = static_cast<int>(::SendMessageA(handle_, LB_GETTOPINDEX, 0, 0)); i >= 0 && i < count; ++i) {
        RECT line{};
        if (::SendMessageA(handle_, LB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&line)) == LB_ERR) break;
        if (line.top >= client.bottom) break;
        DrawLine(dc, line, i, i == selected);
        if (focused && i == caret) ::DrawFocusRect(dc, &line);
    }
    // An empty list that has the focus still shows the focus mark, one item height tall at the
    // top.
    if (focused && count == 0) {
        RECT line{client.left, client.top, client.right,
                  client.top + static_cast<int>(::SendMessageA(handle_, LB_GETITEMHEIGHT, 0, 0))};
        ::DrawFocusRect(dc, &line);
    }
    if (oldFont) ::SelectObject(dc, oldFont);
}

LRESULT TOwnerDrawListBox::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // What the list box asks its parent to draw, it has drawn itself.
    if (message == WM_DRAWITEM) return TRUE;
    LRESULT result = 0;
    // When HandleBufferedPaint takes a paint message it draws through PaintLines and sets result,
    // so the list box's own painting never runs.
    if (HandleBufferedPaint(
            handle_, message, wParam, [this](HDC dc, const RECT& client) { PaintLines(dc, client); }, result))
        return result;
    if (ListMessage(message, wParam, lParam, result)) return result;
    result = TWinControl::WndProc(message, wParam, lParam);
    // Invalidated without erasing, as PaintLines fills the background itself.
    if (ChangesListLook(message)) ::InvalidateRect(handle_, nullptr, FALSE);
    return result;
}

bool TOwnerDrawListBox::ApplyProperty(const TDefProperty& property, TDefContext& context) {
    if (property.name != "ItemHeight") return TWinControl::ApplyProperty(property, context);
    // Takes effect only through CreateHandle, which sends it to the window as LB_SETITEMHEIGHT.
    ItemHeight = static_cast<int>(context.Integer(property));
    return true;
}

}  // namespace formlib

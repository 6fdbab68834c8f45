// Painting and error texts shared by the library's controls.
#include "ControlWindows.h"

#include "GdiHandles.h"

namespace formlib {

// Same off-screen scheme as the client-area painter, but for any rectangle of the target, and
// paint gets only the DC.
void PaintBuffered(HDC target, const RECT& area, const std::function<void(HDC)>& paint) {
    int width = area.right - area.left, height = area.bottom - area.top;
    if (width <= 0 || height <= 0) return;
    qv::TGdiObject buffer(::CreateCompatibleBitmap(target, width, height));
    if (!buffer) {
        paint(target);
        return;
    }
    qv::TBitmapDC dc(static_cast<HBITMAP>(buffer.Get()), target);
    ::SetWindowOrgEx(dc.Get(), area.left, area.top, nullptr);
    paint(dc.Get());
    ::SetWindowOrgEx(dc.Get(), 0, 0, nullptr);
    ::BitBlt(target, area.left, area.top, width, height, dc.Get(), 0, 0, SRCCOPY);
}

void PaintListBoxLines(HWND list, HDC target, COLORREF background,
                       const std::function<void(HDC, const RECT&, int, bool)>& drawLine) {
    RECT client{};
    ::GetClientRect(list, &client);
    // The whole client area goes through one buffer, so lines and background reach the screen
    // together.
    PaintBuffered(target, client, [&](HDC dc) {
        qv::TGdiObject fill(::CreateSolidBrush(background));
        ::FillRect(dc, &client, static_cast<HBRUSH>(fill.Get()));
        // The list's own font is selected so the lines match its metrics; the old font is restored
        // before the buffer DC goes.
        HFONT font = reinterpret_cast<HFONT>(::SendMessageA(list, WM_GETFONT, 0, 0));
        HGDIOBJ oldFont = font ? ::SelectObject(dc, font) : nullptr;
        int count = static_cast<int>(::SendMessageA(list, LB_GETCOUNT, 0, 0));
        // LB_GETCURSEL gives -1 with no selection, so no line counts as selected then.
        int selected = static_cast<int>(::SendMessageA(list, LB_GETCURSEL, 0, 0));
        int caret = static_cast<int>(::SendMessageA(list, LB_GETCARETINDEX, 0, 0));
        bool focused = ::GetFocus() == list;
        // Starts at the first visible line; a -1 from LB_GETTOPINDEX skips the loop.
        for (int i = static_cast<int>(::SendMessageA(list, LB_GETTOPINDEX, 0, 0)); i >= 0 && i < count; ++i) {
            RECT line{};
            if (::SendMessageA(list, LB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&line)) == LB_ERR) break;
            // Stops at the first line below the client area, so only visible lines are drawn.
            if (line.top >= client.bottom) break;
            drawLine(dc, line, i, i == selected);
            // The focus rectangle goes over the finished line, at the caret line only while the
            // list has focus.
            if (focused && i == caret) ::DrawFocusRect(dc, &line);
        }
        // An empty focused list still shows focus, as a rectangle one line high at the top.
        if (focused && count == 0) {
            RECT line{client.left, client.top, client.right,
                      client.top + static_cast<int>(::SendMessageA(list, LB_GETITEMHEIGHT, 0, 0))};
            ::DrawFocusRect(dc, &line);
        }
        if (oldFont) ::SelectObject(dc, oldFont);
    });
}

bool HandleListBoxPaintMessage(HWND list, UINT message, WPARAM wParam, COLORREF background,
                               const std::function<void(HDC, const RECT&, int, bool)>& drawLine,
                               LRESULT& result) {
    switch (message) {
    case WM_ERASEBKGND:
        result = 1;
        return true;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(list, &ps);
        PaintListBoxLines(list, dc, background, drawLine);
        ::EndPaint(list, &ps);
        result = 0;
        return true;
    }
    case WM_PRINTCLIENT:
        PaintListBoxLines(list, reinterpret_cast<HDC>(wParam), background, drawLine);
        result = 0;
        return true;
    case WM_DRAWITEM:
        // Answered as done without drawing, because WM_PAINT already draws every line.
        result = TRUE;
        return true;
    default:
        return false;
    }
}

bool ChangesListBoxLook(UINT message) {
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

std::string SystemErrorText(DWORD code) {
    char* buffer = nullptr;
    DWORD length = ::FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        code, 0, reinterpret_cast<LPSTR>(&buffer), 0, nullptr);
    // A code without system text gives e.g. "error 5".
    std::string text = length ? std::string(buffer, length) : "error " + std::to_string(code);
    if (buffer) ::LocalFree(buffer);
    // System texts usually end with a line break; trailing carriage returns, line feeds and spaces
    // are stripped.
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

}  // namespace formlib

// Painting a control's client area off-screen.
#include "BufferedPaint.h"

#include "GdiHandles.h"

namespace formlib {

namespace {

void PaintClientArea(HWND window, HDC target, const std::function<void(HDC, const RECT&)>& paint) {
    RECT area{};
    ::GetClientRect(window, &area);
    int width = area.right - area.left, height = area.bottom - area.top;
    // An empty or collapsed client area paints nothing.
    if (width <= 0 || height <= 0) return;
    qv::TGdiObject buffer(::CreateCompatibleBitmap(target, width, height));
    // If no bitmap can be had, paint goes straight to the target: the area is still drawn, just
    // not off-screen.
    if (!buffer) {
        paint(target, area);
        return;
    }
    qv::TBitmapDC dc(static_cast<HBITMAP>(buffer.Get()), target);
    ::SetWindowOrgEx(dc.Get(), area.left, area.top, nullptr);
    paint(dc.Get(), area);
    ::SetWindowOrgEx(dc.Get(), 0, 0, nullptr);
    ::BitBlt(target, area.left, area.top, width, height, dc.Get(), 0, 0, SRCCOPY);
}

}  // namespace

bool HandleBufferedPaint(HWND window, UINT message, WPARAM wParam,
                         const std::function<void(HDC, const RECT&)>& paint, LRESULT& result) {
    switch (message) {
    case WM_ERASEBKGND:
        // A nonzero result tells Windows the background is erased, so nothing is painted over the
        // buffered image.
        result = 1;
        return true;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(window, &ps);
        PaintClientArea(window, dc, paint);
        ::EndPaint(window, &ps);
        result = 0;
        return true;
    }
    case WM_PRINTCLIENT:
        // WM_PRINTCLIENT brings the target DC in wParam.
        PaintClientArea(window, reinterpret_cast<HDC>(wParam), paint);
        result = 0;
        return true;
    default:
        return false;
    }
}

}  // namespace formlib

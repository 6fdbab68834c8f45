#include "TextExtent.h"

#include <algorithm>
#include <cstdint>

#include "GdiHandles.h"

namespace formlib {

namespace {

// Room to the right of the measured width for what the glyphs draw beyond it.
constexpr int kInkSlack = 16;

// The rightmost pixel column that drawing the text touches, or -1: drawn black on white, unclipped,
// in the measured rectangle, so that its lines break exactly as in a control of the measured width.
int RightmostInk(HDC dc, const std::string& text, UINT format, const RECT& measured) {
    const int width = static_cast<int>(measured.right - measured.left) + kInkSlack;
    const int height = std::max<int>(static_cast<int>(measured.bottom - measured.top), 1);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    qv::TGdiObject bitmap(::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || bits == nullptr) return -1;
    qv::TBitmapDC canvas(static_cast<HBITMAP>(bitmap.Get()), dc);
    HGDIOBJ oldFont = ::SelectObject(canvas.Get(), ::GetCurrentObject(dc, OBJ_FONT));
    RECT all{0, 0, width, height};
    ::FillRect(canvas.Get(), &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::SetBkMode(canvas.Get(), TRANSPARENT);
    ::SetTextColor(canvas.Get(), RGB(0, 0, 0));
    RECT layout{0, 0, measured.right - measured.left, height};
    ::DrawTextA(canvas.Get(), text.c_str(), -1, &layout, (format & ~DT_CALCRECT) | DT_NOCLIP);
    ::GdiFlush();
    ::SelectObject(canvas.Get(), oldFont);
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    for (int x = width - 1; x >= 0; --x) {
        for (int y = 0; y < height; ++y) {
            if ((pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFF) != 0xFFFFFF) return x;
        }
    }
    return -1;
}

}  // namespace

SIZE DrawnTextSize(HDC dc, const std::string& text, UINT format, int maxWidth) {
    RECT measured{0, 0, maxWidth, 0};
    ::DrawTextA(dc, text.c_str(), -1, &measured, format | DT_CALCRECT);
    SIZE size{measured.right - measured.left, measured.bottom - measured.top};
    size.cx = std::max<LONG>(size.cx, RightmostInk(dc, text, format, measured) + 1);
    return size;
}

}  // namespace formlib

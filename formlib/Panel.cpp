// TPanel: a raised or lowered box with a centred caption; it holds other controls and images.
#include "ExtCtrls.h"

#include "FormDefinition.h"

namespace formlib {

namespace {

// Fills four one-pixel edge strips with ExtTextOutA's opaque background, light at top and left for
// a raised cut and dark for a lowered one, then shrinks rect by one pixel per side so the next
// bevel or the caption lies inside; bvNone draws nothing and leaves rect unchanged.
void DrawBevel(HDC dc, RECT& rect, TBevelCut cut) {
    if (cut == TBevelCut::bvNone) return;
    COLORREF topLeft = GetSysColor(cut == TBevelCut::bvRaised ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
    COLORREF bottomRight = GetSysColor(cut == TBevelCut::bvRaised ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
    RECT edge{rect.left, rect.top, rect.right, rect.top + 1};
    SetBkColor(dc, topLeft);
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &edge, nullptr, 0, nullptr);
    edge = {rect.left, rect.top, rect.left + 1, rect.bottom};
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &edge, nullptr, 0, nullptr);
    SetBkColor(dc, bottomRight);
    edge = {rect.left, rect.bottom - 1, rect.right, rect.bottom};
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &edge, nullptr, 0, nullptr);
    edge = {rect.right - 1, rect.top, rect.right, rect.bottom};
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &edge, nullptr, 0, nullptr);
    InflateRect(&rect, -1, -1);
}

const TNamedValue<TBevelCut> kBevelCutNames[] = {
    {"bvNone", TBevelCut::bvNone},
    {"bvLowered", TBevelCut::bvLowered},
    {"bvRaised", TBevelCut::bvRaised},
};

}  // namespace

// A panel is never a stop in the tab order.
TPanel::TPanel() { tabStop_ = false; }

void TPanel::CreateHandle() { CreateControlWindow(OwnWindowClass(), WS_CLIPCHILDREN); }

RECT TPanel::AlignArea() const {
    RECT area = TWinControl::AlignArea();
    // One pixel per drawn bevel on each side: with both bevels, a 100×50 client area gives aligned
    // children 2,2 to 98,48.
    int inset = (BevelOuter != TBevelCut::bvNone ? 1 : 0) + (BevelInner != TBevelCut::bvNone ? 1 : 0);
    InflateRect(&area, -inset, -inset);
    return area;
}

void TPanel::PaintWindow(HDC dc) {
    RECT rect{};
    GetClientRect(handle_, &rect);
    // Outer first, then inner inside it; rect ends as the area left for the caption.
    DrawBevel(dc, rect, BevelOuter);
    DrawBevel(dc, rect, BevelInner);
    if (caption_.empty()) return;
    HGDIOBJ old = SelectObject(dc, FontHandle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(EffectiveFont().Color));
    // Centred on one line within the area that the bevels leave.
    DrawTextA(dc, caption_.c_str(), -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, old);
}

LRESULT TPanel::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A new caption or size moves the centred text and the bevels, so the whole client area is
    // erased and repainted.
    if (message == WM_SETTEXT || message == WM_SIZE) {
        LRESULT result = TWinControl::WndProc(message, wParam, lParam);
        InvalidateRect(handle_, nullptr, TRUE);
        return result;
    }
    return TWinControl::WndProc(message, wParam, lParam);
}

bool TPanel::ApplyProperty(const TDefProperty& property, TDefContext& context) {
    const std::string& name = property.name;
    if (name == "BevelInner") {
        BevelInner = IdentifierValue(kBevelCutNames, property, context);
    } else if (name == "BevelOuter") {
        BevelOuter = IdentifierValue(kBevelCutNames, property, context);
    } else {
        return TWinControl::ApplyProperty(property, context);
    }
    return true;
}

}  // namespace formlib

// The gauge: a bar from MinValue to MaxValue with its percentage centred on it, painted off-screen.
#include <algorithm>
#include <string>

#include "BufferedPaint.h"
#include "ExtCtrls.h"
#include "FormDefinition.h"
#include "GdiHandles.h"

namespace formlib {

// Uses 64-bit arithmetic so wide ranges cannot overflow, and truncates: with MinValue 0, MaxValue
// 200 and progress 99 it gives 9900 / 200 = 49. An empty or inverted range gives 0 instead of
// dividing by zero.
int TGauge::PercentDone() const {
    if (MaxValue <= MinValue) return 0;
    long long done = static_cast<long long>(progress_) - MinValue;
    return static_cast<int>(done * 100 / (static_cast<long long>(MaxValue) - MinValue));
}

// Clamps first, so with a range of 0..100 a value of 150 stores 100. An unchanged value causes no
// repaint.
void TGauge::SetProgress(int value) {
    value = std::max(MinValue, std::min(value, MaxValue));
    if (value == progress_) return;
    progress_ = value;
    // UpdateWindow paints at once, so the bar moves even while the caller runs a long loop without
    // pumping messages. FALSE skips erasing because the paint fills the whole client area.
    if (handle_ != nullptr) {
        ::InvalidateRect(handle_, nullptr, FALSE);
        ::UpdateWindow(handle_);
    }
}

void TGauge::CreateHandle() {
    // ApplyProperty stores the definition's Progress unclamped, so it is brought into range here,
    // once the limits are final.
    progress_ = std::max(MinValue, std::min(progress_, MaxValue));
    tabStop_ = false;
    // The percentage is painted, not taken from the window text.
    caption_.clear();
    CreateControlWindow(OwnWindowClass(), 0);
}

void TGauge::PaintGauge(HDC dc, const RECT& client) {
    RECT inside = client;
    ::DrawEdge(dc, &inside, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    ::FillRect(dc, &inside, BrushFor(BackgroundColor()));
    RECT bar = inside;
    // The bar's width is the inner width scaled by the percentage: 200 pixels at 37% gives 74.
    bar.right = inside.left +
                static_cast<int>(static_cast<long long>(inside.right - inside.left) * PercentDone() / 100);
    qv::TGdiObject fore(::CreateSolidBrush(ColorToRGB(ForeColor)));
    ::FillRect(dc, &bar, static_cast<HBRUSH>(fore.Get()));

    std::string text = std::to_string(PercentDone()) + "%";
    HGDIOBJ oldFont = ::SelectObject(dc, FontHandle());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ColorToRGB(EffectiveFont().Color));
    ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &inside,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::SelectObject(dc, oldFont);
}

LRESULT TGauge::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (HandleBufferedPaint(
            handle_, message, wParam, [this](HDC dc, const RECT& client) { PaintGauge(dc, client); }, result))
        return result;
    return TWinControl::WndProc(message, wParam, lParam);
}

bool TGauge::ApplyProperty(const TDefProperty& property, TDefContext& context) {
    if (property.name == "MinValue") {
        MinValue = static_cast<int>(context.Integer(property));
    } else if (property.name == "MaxValue") {
        MaxValue = static_cast<int>(context.Integer(property));
    } else if (property.name == "Progress") {
        progress_ = static_cast<int>(context.Integer(property));
    } else if (property.name == "ForeColor") {
        ForeColor = context.Color(property);
    } else {
        return TWinControl::ApplyProperty(property, context);
    }
    return true;
}

}  // namespace formlib

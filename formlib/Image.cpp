// The image: a picture drawn by its parent, opaque or with its bottom-left colour left out.
#include "ExtCtrls.h"

#include <algorithm>

#include "BitmapDC.h"
#include "FormDefinition.h"
#include "Handles.h"

namespace formlib {

RECT TImage::BoundsInParent() const {
    if (align_ == TAlign::alClient && parent_ != nullptr && parent_->Handle() != nullptr) {
        RECT client{};
        ::GetClientRect(parent_->Handle(), &client);
        return client;
    }
    return RECT{left_, top_, left_ + width_, top_ + height_};
}

void TImage::RefreshIfShown() {
    if (parent_ != nullptr && parent_->Handle() != nullptr) Refresh();
}

void TImage::SetTransparent(bool transparent) {
    if (transparent == transparent_) return;
    transparent_ = transparent;
    RefreshIfShown();
}

void TImage::LoadFromResourceName(const std::string& name) {
    picture_.LoadFromResourceName(name);
    if (AutoSize) SetBounds(left_, top_, picture_.Width(), picture_.Height());
    RefreshIfShown();
}

void TImage::LoadFromResourceID(int id) {
    picture_.LoadFromResourceID(id);
    if (AutoSize) SetBounds(left_, top_, picture_.Width(), picture_.Height());
    RefreshIfShown();
}

TCanvas& TImage::Canvas() {
    if (!canvas_) {
        if (picture_.Empty()) {
            RECT bounds = BoundsInParent();
            picture_.SetSize(bounds.right - bounds.left, bounds.bottom - bounds.top);
        }
        canvas_ = std::make_unique<TCanvas>(picture_);
    }
    return *canvas_;
}

void TImage::Paint(HDC dc) {
    if (!visible_ || picture_.Empty()) return;
    RECT bounds = BoundsInParent();
    int width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
    int sourceWidth = picture_.Width(), sourceHeight = picture_.Height();
    if (!Stretch) {
        // Unscaled, the picture keeps its size and the image's rectangle clips it.
        width = sourceWidth = std::min(width, sourceWidth);
        height = sourceHeight = std::min(height, sourceHeight);
    }
    if (width <= 0 || height <= 0) return;
    RECT target{bounds.left, bounds.top, bounds.left + width, bounds.top + height};
    TBitmapDC source(picture_.Handle(), dc);
    int oldMode = ::SetStretchBltMode(dc, COLORONCOLOR);
    if (transparent_)
        DrawTransparent(dc, source.Get(), target, sourceWidth, sourceHeight);
    else
        ::StretchBlt(dc, target.left, target.top, width, height, source.Get(), 0, 0, sourceWidth, sourceHeight,
                     SRCCOPY);
    ::SetStretchBltMode(dc, oldMode);
}

// A mask of the key colour (the picture's bottom-left pixel) keeps the destination where the key
// lies: destination XOR picture, AND mask, XOR picture again.
void TImage::DrawTransparent(HDC dc, HDC source, const RECT& target, int sourceWidth, int sourceHeight) const {
    COLORREF key = ::GetPixel(source, 0, picture_.Height() - 1);
    TGdiObject maskBitmap(::CreateBitmap(picture_.Width(), picture_.Height(), 1, 1, nullptr));
    if (!maskBitmap) return;
    TBitmapDC mask(static_cast<HBITMAP>(maskBitmap.Get()), dc);
    COLORREF oldSourceBack = ::SetBkColor(source, key);
    ::BitBlt(mask.Get(), 0, 0, picture_.Width(), picture_.Height(), source, 0, 0, SRCCOPY);
    ::SetBkColor(source, oldSourceBack);

    COLORREF oldBack = ::SetBkColor(dc, RGB(255, 255, 255));
    COLORREF oldText = ::SetTextColor(dc, RGB(0, 0, 0));
    int width = target.right - target.left, height = target.bottom - target.top;
    ::StretchBlt(dc, target.left, target.top, width, height, source, 0, 0, sourceWidth, sourceHeight, SRCINVERT);
    ::StretchBlt(dc, target.left, target.top, width, height, mask.Get(), 0, 0, sourceWidth, sourceHeight, SRCAND);
    ::StretchBlt(dc, target.left, target.top, width, height, source, 0, 0, sourceWidth, sourceHeight, SRCINVERT);
    ::SetTextColor(dc, oldText);
    ::SetBkColor(dc, oldBack);
}

bool TImage::ApplyProperty(const TDefProperty& property, TDefContext& context) {
    if (property.name == "AutoSize") {
        AutoSize = context.Boolean(property);
    } else if (property.name == "Stretch") {
        Stretch = context.Boolean(property);
    } else if (property.name == "Transparent") {
        transparent_ = context.Boolean(property);
    } else {
        return TGraphicControl::ApplyProperty(property, context);
    }
    return true;
}

}  // namespace formlib

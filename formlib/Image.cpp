// The image: a picture drawn by its parent, opaque or with its bottom-left colour left out.
#include "ExtCtrls.h"

#include <algorithm>

#include "FormDefinition.h"
#include "GdiHandles.h"

namespace formlib {

// Repaints only when the setting changes.
void TImage::SetTransparent(bool transparent) {
    if (transparent == transparent_) return;
    transparent_ = transparent;
    Refresh();
}

void TImage::LoadFromResourceName(const std::string& name) {
    picture_.LoadFromResourceName(name);
    PictureLoaded();
}

void TImage::LoadFromResourceID(int id) {
    picture_.LoadFromResourceID(id);
    PictureLoaded();
}

// With AutoSize the image takes the picture's size at its current position before repainting.
void TImage::PictureLoaded() {
    if (AutoSize) SetBounds(left_, top_, picture_.Width(), picture_.Height());
    Refresh();
}

// Created on first use. An image with no picture gets a blank bitmap of its own size, which throws
// when either size is not positive. The canvas refers to picture_, so later loads draw into the
// same object.
TCanvas& TImage::Canvas() {
    if (!canvas_) {
        if (picture_.Empty()) picture_.SetSize(width_, height_);
        canvas_ = std::make_unique<TCanvas>(picture_);
    }
    return *canvas_;
}

void TImage::Paint(HDC dc) {
    if (!visible_ || picture_.Empty()) return;
    // With Stretch the whole picture scales to the image. Otherwise, for a 100 by 50 image and an
    // 80 by 80 picture, both sizes become 80 by 50 and the picture's top 50 rows are copied.
    int width = width_, height = height_;
    int sourceWidth = picture_.Width(), sourceHeight = picture_.Height();
    if (!Stretch) {
        // Unscaled, the picture keeps its size and the image's rectangle clips it.
        width = sourceWidth = std::min(width, sourceWidth);
        height = sourceHeight = std::min(height, sourceHeight);
    }
    if (width <= 0 || height <= 0) return;
    qv::TBitmapDC source(picture_.Handle(), dc);
    // COLORONCOLOR drops pixels rather than blending them when stretching, and the mode is
    // restored afterward.
    int oldMode = ::SetStretchBltMode(dc, COLORONCOLOR);
    if (transparent_)
        DrawTransparent(dc, source.Get(), width, height, sourceWidth, sourceHeight);
    else
        ::StretchBlt(dc, 0, 0, width, height, source.Get(), 0, 0, sourceWidth, sourceHeight, SRCCOPY);
    ::SetStretchBltMode(dc, oldMode);
}

// A mask of the key colour (the picture's bottom-left pixel) keeps the destination where the key
// lies: destination XOR picture, AND mask, XOR picture again.
void TImage::DrawTransparent(HDC dc, HDC source, int width, int height, int sourceWidth,
                             int sourceHeight) const {
    COLORREF key = ::GetPixel(source, 0, picture_.Height() - 1);
    qv::TGdiObject maskBitmap(::CreateBitmap(picture_.Width(), picture_.Height(), 1, 1, nullptr));
    // Without a mask nothing is drawn.
    if (!maskBitmap) return;
    qv::TBitmapDC mask(static_cast<HBITMAP>(maskBitmap.Get()), dc);
    // Copying colour into a one-bit bitmap turns pixels equal to the source's background colour
    // white and all others black, so the key becomes white in the mask.
    COLORREF oldSourceBack = ::SetBkColor(source, key);
    ::BitBlt(mask.Get(), 0, 0, picture_.Width(), picture_.Height(), source, 0, 0, SRCCOPY);
    ::SetBkColor(source, oldSourceBack);

    // A white background and black text keep the mask's white bits white and its black bits black
    // when it is stretched onto the colour destination.
    COLORREF oldBack = ::SetBkColor(dc, RGB(255, 255, 255));
    COLORREF oldText = ::SetTextColor(dc, RGB(0, 0, 0));
    ::StretchBlt(dc, 0, 0, width, height, source, 0, 0, sourceWidth, sourceHeight, SRCINVERT);
    ::StretchBlt(dc, 0, 0, width, height, mask.Get(), 0, 0, sourceWidth, sourceHeight, SRCAND);
    ::StretchBlt(dc, 0, 0, width, height, source, 0, 0, sourceWidth, sourceHeight, SRCINVERT);
    ::SetTextColor(dc, oldText);
    ::SetBkColor(dc, oldBack);
}

bool TImage::ApplyProperty(const TDefProperty& property, TDefContext& context) {
    if (property.name == "AutoSize") {
        AutoSize = context.Boolean(property);
    } else if (property.name == "Stretch") {
        Stretch = context.Boolean(property);
    } else if (property.name == "Transparent") {
        // Set directly, without the repaint that SetTransparent makes.
        transparent_ = context.Boolean(property);
    } else {
        return TGraphicControl::ApplyProperty(property, context);
    }
    return true;
}

}  // namespace formlib

// Bitmaps, pictures loaded from the program's resources, and a canvas with a brush and a pen.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "Types.h"

namespace formlib {

// An owned device-dependent bitmap (move-only).
class TBitmap {
public:
    TBitmap() = default;
    TBitmap(TBitmap&&) noexcept;
    TBitmap& operator=(TBitmap&&) noexcept;
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;
    ~TBitmap();

    // Loads a bitmap resource of the program's own module by name (any case) or by number.
    // Throws std::runtime_error ("Bitmap resource not found: name") when there is none.
    void LoadFromResourceName(const std::string& name);
    void LoadFromResourceID(int id);
    // Makes an empty bitmap of the given size, compatible with the screen.
    void SetSize(int width, int height);

    HBITMAP Handle() const { return handle_; }
    bool Empty() const { return handle_ == nullptr; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int BitsPerPixel() const { return bitsPerPixel_; }  // as stored in the resource; 0 for SetSize
    // The resource name or number it was loaded from ("" or "#3"); lets tests see what is shown.
    const std::string& Source() const { return source_; }
    void Clear();

private:
    void LoadFromResource(LPCSTR resource, std::string source);

    HBITMAP handle_ = nullptr;
    int width_ = 0, height_ = 0, bitsPerPixel_ = 0;
    std::string source_;
};

// A brush: a solid colour or a pattern bitmap.
class TBrush {
public:
    TColor Color = clWhite;
    // A pattern bitmap; the brush refers to it, so it must live as long as the brush is used.
    std::shared_ptr<TBitmap> Bitmap;
};

class TPen {
public:
    TColor Color = clBlack;
    int Width = 1;
};

// Drawing on a bitmap (an image's picture).
class TCanvas {
public:
    explicit TCanvas(TBitmap& target) : target_(target) {}
    TBrush Brush;
    TPen Pen;
    // Fills with the brush (a pattern starts at the canvas's top-left corner) and outlines with the pen.
    void Rectangle(int left, int top, int right, int bottom);

private:
    TBitmap& target_;
};

}  // namespace formlib

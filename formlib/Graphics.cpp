// Bitmaps loaded from the program's resources, and the canvas that draws on them.
#include "Graphics.h"

#include <stdexcept>
#include <utility>

#include "GdiHandles.h"

namespace formlib {

// The source is left empty, so its destructor deletes nothing.
TBitmap::TBitmap(TBitmap&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      bitsPerPixel_(std::exchange(other.bitsPerPixel_, 0)),
      source_(std::move(other.source_)) {}

TBitmap& TBitmap::operator=(TBitmap&& other) noexcept {
    // Without the self check, Clear would delete the handle before it is taken over.
    if (this != &other) {
        Clear();
        handle_ = std::exchange(other.handle_, nullptr);
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        bitsPerPixel_ = std::exchange(other.bitsPerPixel_, 0);
        source_ = std::move(other.source_);
    }
    return *this;
}

TBitmap::~TBitmap() { Clear(); }

// Resets every field along with the handle, so Empty, the sizes and Source agree.
void TBitmap::Clear() {
    if (handle_ != nullptr) ::DeleteObject(handle_);
    handle_ = nullptr;
    width_ = height_ = bitsPerPixel_ = 0;
    source_.clear();
}

// A DIB section keeps the depth and colour table that the resource stores; resource lookup by name
// ignores case, as Windows resource names do.
void TBitmap::LoadFromResource(LPCSTR resource, std::string source) {
    HMODULE module = ::GetModuleHandleA(nullptr);
    HBITMAP loaded = nullptr;
    // LoadImage is called only when the module has a bitmap resource of that name or number.
    if (::FindResourceA(module, resource, reinterpret_cast<LPCSTR>(RT_BITMAP)) != nullptr) {
        loaded =
            static_cast<HBITMAP>(::LoadImageA(module, resource, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    }
    // Throws before Clear, so a failed load keeps the current bitmap.
    if (loaded == nullptr) throw std::runtime_error("Bitmap resource not found: " + source);
    Clear();
    handle_ = loaded;
    // Filled from the DIB section, which also carries the header with the stored bit depth.
    DIBSECTION section{};
    ::GetObjectA(handle_, sizeof section, &section);
    width_ = section.dsBm.bmWidth;
    height_ = section.dsBm.bmHeight;
    bitsPerPixel_ = section.dsBmih.biBitCount;
    source_ = std::move(source);
}

void TBitmap::LoadFromResourceName(const std::string& name) { LoadFromResource(name.c_str(), name); }

// The source reads like "#3" for resource number 3.
void TBitmap::LoadFromResourceID(int id) {
    std::string source = "#";  // appended, not "#" + ...: GCC 12 warns falsely on that form at -O3
    source += std::to_string(id);
    LoadFromResource(MAKEINTRESOURCEA(id), std::move(source));
}

void TBitmap::SetSize(int width, int height) {
    // The new bitmap is made before the old one is cleared, so a failure leaves the bitmap as it
    // was. bitsPerPixel_ stays 0 after Clear.
    if (width <= 0 || height <= 0) throw std::invalid_argument("Bitmap size must be positive");
    qv::TWindowDC screen(nullptr);
    HBITMAP created = ::CreateCompatibleBitmap(screen.Get(), width, height);
    if (created == nullptr) throw std::runtime_error("Cannot create a bitmap");
    Clear();
    handle_ = created;
    width_ = width;
    height_ = height;
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
    if (target_.Empty()) throw std::runtime_error("The canvas has no bitmap to draw on");
    // A pattern brush is used only when the brush has a non-empty bitmap; otherwise the solid
    // colour is used.
    qv::TGdiObject brush(Brush.Bitmap && !Brush.Bitmap->Empty()
                             ? ::CreatePatternBrush(Brush.Bitmap->Handle())
                             : ::CreateSolidBrush(ColorToRGB(Brush.Color)));
    qv::TGdiObject pen(::CreatePen(PS_SOLID, Pen.Width, ColorToRGB(Pen.Color)));
    if (!brush || !pen) throw std::runtime_error("Cannot create the canvas's brush or pen");
    // Declared after the brush and pen, the device context is destroyed first. The old objects are
    // selected back before that, so the brush and pen are no longer selected when they are
    // deleted.
    qv::TBitmapDC dc(target_.Handle());
    ::SetBrushOrgEx(dc.Get(), 0, 0, nullptr);
    HGDIOBJ oldBrush = ::SelectObject(dc.Get(), brush.Get());
    HGDIOBJ oldPen = ::SelectObject(dc.Get(), pen.Get());
    ::Rectangle(dc.Get(), left, top, right, bottom);
    ::SelectObject(dc.Get(), oldPen);
    ::SelectObject(dc.Get(), oldBrush);
}

}  // namespace formlib

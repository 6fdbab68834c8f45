// Owning handles of drawing objects: GDI objects, a window's device context, and a memory device
// context with one bitmap selected into it.
#pragma once

#include <windows.h>

#include <stdexcept>

#include "SystemHandles.h"

namespace qv {

struct TGdiObjectTraits {
    static HGDIOBJ Invalid() { return nullptr; }
    static void Close(HGDIOBJ h) { ::DeleteObject(h); }
};
using TGdiObject = TUniqueHandle<HGDIOBJ, TGdiObjectTraits>;

// A window's device context, released with the window it came from.
class TWindowDC {
public:
    explicit TWindowDC(HWND window) : window_(window), dc_(::GetDC(window)) {}
    ~TWindowDC() {
        if (dc_) ::ReleaseDC(window_, dc_);
    }
    TWindowDC(const TWindowDC&) = delete;
    TWindowDC& operator=(const TWindowDC&) = delete;
    HDC Get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// The bitmap is deselected again before the context goes.
class TBitmapDC {
public:
    explicit TBitmapDC(HBITMAP bitmap, HDC compatibleWith = nullptr)
        : dc_(::CreateCompatibleDC(compatibleWith)) {
        if (dc_ == nullptr) throw std::runtime_error("Cannot create a memory device context");
        old_ = ::SelectObject(dc_, bitmap);
    }
    ~TBitmapDC() {
        ::SelectObject(dc_, old_);
        ::DeleteDC(dc_);
    }
    TBitmapDC(const TBitmapDC&) = delete;
    TBitmapDC& operator=(const TBitmapDC&) = delete;
    HDC Get() const { return dc_; }

private:
    HDC dc_;
    HGDIOBJ old_ = nullptr;
};

}  // namespace qv

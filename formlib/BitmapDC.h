// A memory device context with one bitmap selected into it, restored before the context goes.
#pragma once

#include <windows.h>

#include <stdexcept>

namespace formlib {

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

}  // namespace formlib

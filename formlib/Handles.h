// Owning handles of windows' objects (GDI objects, device contexts, COM pointers); the system's other
// handles come from the shared SystemHandles.h and are named here too.
#pragma once

#include <windows.h>
#include <objbase.h>

#include <utility>

#include "SystemHandles.h"

namespace formlib {

using qv::TFileHandle;
using qv::TFindHandle;
using qv::TKernelHandle;
using qv::TRegKey;
using qv::TServiceHandle;
using qv::TUniqueHandle;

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

// A COM interface pointer, released once.
template <class T>
class TComPtr {
public:
    TComPtr() = default;
    TComPtr(TComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    TComPtr& operator=(TComPtr&& other) noexcept {
        if (this != &other) {
            Reset();
            p_ = std::exchange(other.p_, nullptr);
        }
        return *this;
    }
    TComPtr(const TComPtr&) = delete;
    TComPtr& operator=(const TComPtr&) = delete;
    ~TComPtr() { Reset(); }

    T* Get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void** ReceiveVoid() {
        Reset();
        return reinterpret_cast<void**>(&p_);
    }
    T** Receive() {
        Reset();
        return &p_;
    }
    void Reset() {
        if (p_) p_->Release();
        p_ = nullptr;
    }

private:
    T* p_ = nullptr;
};

}  // namespace formlib

// Owning handles of the system's objects other than drawing ones (see GdiHandles.h): move-only
// wrappers that release their handle exactly once, and COM interface pointers released once.
#pragma once

#include <windows.h>
#include <winsvc.h>

#include <utility>

namespace qv {

// Traits supply the empty value and the close call. A handle equal to Invalid() is never closed,
// which is why file and find handles use INVALID_HANDLE_VALUE while the others use null.
template <class Handle, class Traits>
class TUniqueHandle {
public:
    TUniqueHandle() = default;
    explicit TUniqueHandle(Handle handle) : handle_(handle) {}
    TUniqueHandle(TUniqueHandle&& other) noexcept
        : handle_(std::exchange(other.handle_, Traits::Invalid())) {}
    // Without the self check, Reset would close the handle and then take the closed value back
    // from itself.
    TUniqueHandle& operator=(TUniqueHandle&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, Traits::Invalid());
        }
        return *this;
    }
    TUniqueHandle(const TUniqueHandle&) = delete;
    TUniqueHandle& operator=(const TUniqueHandle&) = delete;
    ~TUniqueHandle() { Reset(); }

    Handle Get() const { return handle_; }
    explicit operator bool() const { return handle_ != Traits::Invalid(); }
    // Closes any held handle first, then hands out the slot for a call that writes a new one, such
    // as an open function's output parameter.
    Handle* Receive() {
        Reset();
        return &handle_;
    }
    // Gives up ownership without closing; the caller must close the returned handle.
    Handle Release() { return std::exchange(handle_, Traits::Invalid()); }
    void Reset(Handle handle = Traits::Invalid()) {
        if (handle_ != Traits::Invalid()) Traits::Close(handle_);
        handle_ = handle;
    }

private:
    Handle handle_ = Traits::Invalid();
};

struct TKernelHandleTraits {
    static HANDLE Invalid() { return nullptr; }
    static void Close(HANDLE h) { ::CloseHandle(h); }
};
struct TFileHandleTraits {
    static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { ::CloseHandle(h); }
};
struct TRegKeyTraits {
    static HKEY Invalid() { return nullptr; }
    static void Close(HKEY h) { ::RegCloseKey(h); }
};
struct TServiceHandleTraits {
    static SC_HANDLE Invalid() { return nullptr; }
    static void Close(SC_HANDLE h) { ::CloseServiceHandle(h); }
};
struct TFindHandleTraits {
    static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { ::FindClose(h); }
};

using TKernelHandle = TUniqueHandle<HANDLE, TKernelHandleTraits>;
using TFileHandle = TUniqueHandle<HANDLE, TFileHandleTraits>;
using TRegKey = TUniqueHandle<HKEY, TRegKeyTraits>;
using TServiceHandle = TUniqueHandle<SC_HANDLE, TServiceHandleTraits>;
using TFindHandle = TUniqueHandle<HANDLE, TFindHandleTraits>;

// A COM interface pointer, released once.
template <class T>
class TComPtr {
public:
    TComPtr() = default;
    // The source is left null, so only one of the two pointers ever releases.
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
    // For calls that write the interface through a void** out parameter.
    void** ReceiveVoid() {
        Reset();
        return reinterpret_cast<void**>(&p_);
    }
    T** Receive() {
        Reset();
        return &p_;
    }
    // p_ is nulled after Release, so a second Reset or the destructor does not release again.
    void Reset() {
        if (p_) p_->Release();
        p_ = nullptr;
    }

private:
    T* p_ = nullptr;
};

}  // namespace qv

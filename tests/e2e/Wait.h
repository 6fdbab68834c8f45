// Waiting for a condition in another process, with a deadline instead of a hopeful sleep.
#pragma once

#include <windows.h>

#include <functional>

namespace e2e {

constexpr DWORD kDefaultTimeout = 20000;

// Polls the condition every 20 ms until it holds or the timeout passes; true when it held.
inline bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = kDefaultTimeout) {
    DWORD start = GetTickCount();
    for (;;) {
        if (condition()) return true;
        if (GetTickCount() - start >= timeoutMs) return false;
        Sleep(20);
    }
}

}  // namespace e2e

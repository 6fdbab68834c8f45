// Waiting for a condition with a deadline instead of a hopeful sleep.
#pragma once

#include <windows.h>

#include <functional>

namespace uitest {

constexpr DWORD kWaitTimeoutMs = 20000;

// Checks the condition every step until it holds or the timeout has passed; true when it held. The
// last check comes after the deadline, so a slow step cannot cut the wait short.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = kWaitTimeoutMs, DWORD stepMs = 20);

}  // namespace uitest

// The Vellard service of the test prefix: its state, and its removal so that the next test starts clean.
#pragma once

#include <windows.h>

namespace qvsupport {

constexpr char kVellardServiceName[] = "QuorvantaVellard";
constexpr DWORD kServiceTimeoutMs = 30000;

// The state of the service (SERVICE_RUNNING, ...), 0 when it is not installed.
DWORD VellardState();
// True when the service reached the state in time.
bool WaitForVellardState(DWORD state, DWORD timeoutMs = kServiceTimeoutMs);

// Stops the service when it runs, deletes it, and waits until the manager has let it go: that needs
// every handle to it closed. True when it is gone.
bool RemoveVellardService(DWORD timeoutMs = kServiceTimeoutMs);

}  // namespace qvsupport

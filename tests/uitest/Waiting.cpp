/*
 * Polls the condition with a Sleep between checks, noting lateness before each check so that one
 * check always follows the deadline.
 */
#include "Waiting.h"

namespace uitest {

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs, DWORD stepMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        const bool late = GetTickCount64() >= deadline;
        if (condition()) return true;
        if (late) return false;
        Sleep(stepMs);
    }
}

}  // namespace uitest

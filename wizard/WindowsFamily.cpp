#include "WindowsFamily.h"

#include <windows.h>

namespace {

// The size of the basic version record, OSVERSIONINFOA.
constexpr DWORD VersionInfoSize = 148;

}  // namespace

bool IsNtFamily() {
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = VersionInfoSize;
    GetVersionExA(&version);
    return version.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

/*
 * Removes the system-wide entries that an installation leaves outside its folder: a Windows
 * service, a shortcut folder under the all-users Programs menu, and the uninstall key under
 * HKEY_LOCAL_MACHINE. Each function opens what it needs itself. When something cannot be opened or
 * found, the function returns without reporting it, so a second run over the same installation is
 * harmless.
 */
#include "SystemEntries.h"

#include <windows.h>
#include <shlobj.h>

#include <cstring>

#include "SystemHandles.h"

namespace qvuninst {
namespace {

// The longest RemoveService waits for a stop before it deletes the service anyway: 20000 ms, or 20
// seconds.
constexpr DWORD StopTimeoutMs = 20000;

// Polls every 50 ms until the service reports SERVICE_STOPPED and returns false once the deadline
// passes. If the status query itself fails, the loop ends and the result is true.
bool WaitUntilStopped(SC_HANDLE service) {
    ULONGLONG deadline = GetTickCount64() + StopTimeoutMs;
    SERVICE_STATUS status;
    while (QueryServiceStatus(service, &status) && status.dwCurrentState != SERVICE_STOPPED) {
        if (GetTickCount64() > deadline) return false;
        Sleep(50);
    }
    return true;
}

// The suffix test ignores case and needs at least one character before ".lnk", so a file named
// just ".lnk" does not match.
bool EndsWithLink(const char* name) {
    std::size_t length = std::strlen(name);
    return length > 4 && _stricmp(name + length - 4, ".lnk") == 0;
}

// Works depth first: it deletes the shortcuts of each subfolder, then tries to remove that folder.
// RemoveDirectoryA fails while anything else is left, so folders that hold other files stay.
void RemoveLinksBelow(const std::string& folder) {
    WIN32_FIND_DATAA data;
    qv::TFindHandle find(FindFirstFileA((folder + "\\*").c_str(), &data));
    if (!find) return;
    do {
        if (std::strcmp(data.cFileName, ".") == 0 || std::strcmp(data.cFileName, "..") == 0) continue;
        std::string path = folder + "\\" + data.cFileName;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            // Reparse points such as junctions are not followed, so the walk cannot leave the
            // folder or loop.
            if (!(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) RemoveLinksBelow(path);
        } else if (EndsWithLink(data.cFileName)) {
            // Clears the read-only attribute, which would make DeleteFileA fail.
            SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileA(path.c_str());
        }
    } while (FindNextFileA(find.Get(), &data));
    // The search handle is released before the folder itself is removed.
    find.Reset();
    RemoveDirectoryA(folder.c_str());
}

}  // namespace

void RemoveService(const std::string& name) {
    qv::TServiceHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
    if (!manager) return;
    qv::TServiceHandle service(
        OpenServiceA(manager.Get(), name.c_str(), SERVICE_STOP | SERVICE_QUERY_STATUS | DELETE));
    if (!service) return;
    SERVICE_STATUS status;
    // The wait happens only when the manager accepted the stop request. If the request is refused,
    // for example because the service is already stopped, deletion follows at once.
    if (ControlService(service.Get(), SERVICE_CONTROL_STOP, &status)) WaitUntilStopped(service.Get());
    DeleteService(service.Get());
}

void RemoveStartMenuFolder() {
    char programs[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_COMMON_PROGRAMS, nullptr, SHGFP_TYPE_CURRENT, programs)))
        return;
    RemoveLinksBelow(std::string(programs) + "\\Quorvanta");
}

void RemoveUninstallEntry() {
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quorvanta");
}

}  // namespace qvuninst

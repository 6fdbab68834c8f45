/*
 * Removes an installation in this order: it resolves and reads the install log, then deletes the
 * listed service, the listed files and the listed folders (innermost first), the system entries,
 * and finally the log, the running uninstaller and the destination folder. Every path is the log's
 * own folder joined with a relative entry, and entries that IsContainedRelativePath rejects are
 * skipped. A file that is still open, and the uninstaller's own copy, are scheduled for deletion
 * at the next restart instead of stopping the run.
 */
#include "Uninstall.h"

#include <windows.h>

#include <optional>

#include "FileNames.h"
#include "InstallLog.h"
#include "SystemEntries.h"

namespace qvuninst {
namespace {

// The log's full path, when it names an install log file by an absolute path.
std::optional<std::string> FullLogPath(const std::string& logPath) {
    char full[MAX_PATH] = {};
    char* name = nullptr;
    // GetFullPathNameA also points name at the file-name part, and that part must equal
    // InstallLogName, ignoring case. A result of MAX_PATH or more means the buffer was too small.
    DWORD length = GetFullPathNameA(logPath.c_str(), MAX_PATH, full, &name);
    if (length == 0 || length >= MAX_PATH || !name || _stricmp(name, qvinstall::InstallLogName) != 0)
        return std::nullopt;
    return std::string(full);
}

// A folder at the path is left alone; folders are handled from the log's folder list.
void RemoveInstalledFile(const std::string& path) {
    // A file still in use goes at the next restart.
    if (!qvinstall::RemoveFile(path) && qvinstall::Exists(path) && !qvinstall::IsFolder(path))
        MoveFileExA(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
}

// The uninstaller's own copy in the destination cannot delete itself while it runs.
bool RemoveOwnCopyLater(const std::string& folder) {
    char self[MAX_PATH] = {};
    DWORD length = GetModuleFileNameA(nullptr, self, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return false;
    std::string path(self, length);
    std::size_t cut = path.find_last_of('\\');
    // Only an uninstaller that sits directly in the destination folder (the comparison ignores
    // case) is scheduled for removal.
    if (cut == std::string::npos || _stricmp(path.substr(0, cut).c_str(), folder.c_str()) != 0) return false;
    return MoveFileExA(self, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
}

}  // namespace

TUninstallResult Uninstall(const std::string& logPath) {
    std::optional<std::string> path = FullLogPath(logPath);
    if (!path) return TUninstallResult::NotAnInstallLog;
    std::optional<qvinstall::TInstallLog> log = qvinstall::ReadInstallLog(*path);
    if (!log) return TUninstallResult::NotAnInstallLog;
    // The log lies in the destination's top folder, so its own folder is the root that every
    // relative entry is joined to.
    std::string folder = path->substr(0, path->find_last_of('\\'));

    // Only the engine's own service name is removed, whatever other names the log lists.
    for (const std::string& service : log->Services)
        if (service == qvinstall::VellardServiceName) RemoveService(service);
    for (const std::string& file : log->Files)
        if (file != "." && qvinstall::IsContainedRelativePath(file))
            RemoveInstalledFile(folder + "\\" + file);
    bool destinationListed = false;
    // Walks the folder list backwards, so a folder listed after its parent is removed first.
    // RemoveDirectoryA leaves any folder that still holds something. The "." entry stands for the
    // destination itself, which is removed last.
    for (auto it = log->Folders.rbegin(); it != log->Folders.rend(); ++it) {
        if (*it == ".")
            destinationListed = true;
        else if (qvinstall::IsContainedRelativePath(*it))
            RemoveDirectoryA((folder + "\\" + *it).c_str());
    }
    RemoveStartMenuFolder();
    RemoveUninstallEntry();
    // The log goes after everything it lists, so an interrupted run can be repeated with the same
    // log.
    RemoveInstalledFile(*path);
    bool ownCopyPending = RemoveOwnCopyLater(folder);
    // When the destination cannot go now and the uninstaller's removal is pending, the folder is
    // registered for the restart after the executable's entry.
    if (destinationListed && !RemoveDirectoryA(folder.c_str()) && ownCopyPending)
        MoveFileExA(folder.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    // The result is Removed even when some items could not be deleted. Only a log that is misnamed
    // or unreadable fails the run.
    return TUninstallResult::Removed;
}

}  // namespace qvuninst

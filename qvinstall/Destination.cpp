#include "Destination.h"

#include <windows.h>

#include <vector>

#include "EngineCodes.h"
#include "FileNames.h"
#include "FilePlacement.h"
#include "InstallLog.h"
#include "Paths.h"

namespace qvinstall {
namespace {

// Creates the missing folders down to path; the ones it made are listed, outermost first.
bool CreateFolders(const std::string& path, std::vector<std::string>& created) {
    std::vector<std::string> missing;
    std::string folder = WithoutTrailingSeparator(path);
    while (!folder.empty() && !Exists(folder)) {
        missing.push_back(folder);
        std::string parent = ParentFolder(folder);
        if (parent == folder) break;
        folder = parent;
    }
    if (folder.empty() || !IsFolder(folder)) return false;
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (!CreateDirectoryA(it->c_str(), nullptr)) return false;
        created.push_back(*it);
    }
    return true;
}

// Creates a file and removes it again: a name the system hands out proves nothing on a read-only drive.
bool CanWriteIn(const std::string& folder) {
    std::string probe;
    qv::TFileHandle file = CreateWorkFile(JoinPath(folder, InstallLogName), GENERIC_WRITE, probe);
    if (!file) return false;
    file.Reset();
    return DeleteFileA(probe.c_str()) && !Exists(probe);
}

bool HasRoom(const std::string& folder, std::uint64_t neededBytes) {
    ULARGE_INTEGER available;
    if (!GetDiskFreeSpaceExA(JoinPath(folder, "").c_str(), &available, nullptr, nullptr)) return false;
    return available.QuadPart >= neededBytes;
}

}  // namespace

std::int32_t CheckDestination(const std::string& destination, std::uint64_t neededBytes,
                              std::size_t longestRelative) {
    std::string folder = WithoutTrailingSeparator(destination);
    std::size_t longest = longestRelative + WorkSuffixLength;
    if (std::string(InstallLogName).size() + WorkSuffixLength > longest)
        longest = std::string(InstallLogName).size() + WorkSuffixLength;
    if (JoinPath(folder, std::string(longest, 'x')).size() > MaxPathLength) return ResultChooseAnotherDest;

    std::vector<std::string> created;
    bool usable = CreateFolders(folder, created) && IsFolder(folder) && CanWriteIn(folder) &&
                  HasRoom(folder, neededBytes);
    for (auto it = created.rbegin(); it != created.rend(); ++it) RemoveDirectoryA(it->c_str());
    return usable ? ResultOk : ResultChooseAnotherDest;
}

}  // namespace qvinstall

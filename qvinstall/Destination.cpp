#include "Destination.h"

#include <windows.h>

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "EngineCodes.h"
#include "FileNames.h"
#include "FilePlacement.h"
#include "InstallLog.h"
#include "Paths.h"
#include "WideText.h"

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

// A file takes its room in whole allocation units; 0 when the drive does not tell its unit.
std::uint64_t AllocationUnit(const std::string& folder) {
    char root[MAX_PATH] = {};
    DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, clusters = 0;
    if (!GetVolumePathNameA(folder.c_str(), root, MAX_PATH) ||
        !GetDiskFreeSpaceA(root, &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters))
        return 0;
    return std::uint64_t{sectorsPerCluster} * bytesPerSector;
}

std::uint64_t RoundedUp(std::uint64_t bytes, std::uint64_t unit) { return (bytes + unit - 1) / unit * unit; }

// At most what the install log takes: it names every file and folder of the run and keeps the entries
// of an earlier log, which stays beside it as a backup until the run is committed. The files' lines are
// measured by the log's own format without copying their names.
std::uint64_t LogBytes(const std::string& folder, const TListings& listings) {
    TInstallLog log;
    log.Folders.push_back(".");
    log.Services.push_back(VellardServiceName);
    std::unordered_set<std::string> known;
    std::uint64_t names = 0;
    std::uint64_t files = 0;
    for (const std::vector<TPayloadFile>* listing : listings)
        for (const TPayloadFile& file : *listing) {
            names += file.Relative.size();
            ++files;
            for (std::string parent = ParentFolder(file.Relative); !parent.empty();
                 parent = ParentFolder(parent)) {
                if (!known.insert(Lowered(parent)).second) break;
                log.Folders.push_back(parent);
            }
        }
    TInstallLog oneFile;
    oneFile.Files.emplace_back();
    std::uint64_t fileLine = FormatInstallLog(oneFile).size() - FormatInstallLog(TInstallLog()).size();
    std::uint64_t bytes = FormatInstallLog(log).size() + names + files * fileLine;
    WIN32_FILE_ATTRIBUTE_DATA earlier;
    if (GetFileAttributesExA(JoinPath(folder, InstallLogName).c_str(), GetFileExInfoStandard, &earlier))
        bytes += (static_cast<std::uint64_t>(earlier.nFileSizeHigh) << 32) | earlier.nFileSizeLow;
    return bytes;
}

// Every file takes its full room while the run lasts, also one that replaces a file already there:
// the old file is kept until the run is committed. An empty file has no data of its own to place.
bool HasRoom(const std::string& folder, const TListings& listings) {
    std::uint64_t unit = AllocationUnit(folder);
    ULARGE_INTEGER available;
    if (unit == 0 || !GetDiskFreeSpaceExA(JoinPath(folder, "").c_str(), &available, nullptr, nullptr))
        return false;
    std::uint64_t needed = RoundedUp(LogBytes(folder, listings), unit);
    for (const std::vector<TPayloadFile>* files : listings)
        for (const TPayloadFile& file : *files) needed += RoundedUp(file.Size, unit);
    return available.QuadPart >= needed;
}

}  // namespace

std::string ResolvedPath(const std::string& path) {
    char full[MAX_PATH] = {};
    DWORD length = GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
    if (length == 0 || length >= MAX_PATH) return WithoutTrailingSeparator(path);
    std::string resolved = WithoutTrailingSeparator(std::string(full, length));
    std::string existing = resolved;
    while (!Exists(existing)) {
        std::string parent = ParentFolder(existing);
        if (parent.empty() || parent == existing) return resolved;
        existing = parent;
    }
    char longName[MAX_PATH] = {};
    length = GetLongPathNameA(existing.c_str(), longName, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return resolved;
    std::string rest = resolved.substr(existing.size());
    rest.erase(0, rest.find_first_not_of('\\'));
    return WithoutTrailingSeparator(JoinPath(longName, rest));
}

std::int32_t CheckDestination(const std::string& destination, const TListings& listings) {
    std::string folder = WithoutTrailingSeparator(destination);
    std::size_t longest = std::string(InstallLogName).size();
    for (const std::vector<TPayloadFile>* files : listings)
        for (const TPayloadFile& file : *files) longest = std::max(longest, file.Relative.size());
    if (JoinPath(folder, std::string(longest + WorkSuffixLength, 'x')).size() > MaxPathLength)
        return ResultChooseAnotherDest;

    std::vector<std::string> created;
    bool usable =
        CreateFolders(folder, created) && IsFolder(folder) && CanWriteIn(folder) && HasRoom(folder, listings);
    for (auto it = created.rbegin(); it != created.rend(); ++it) RemoveDirectoryA(it->c_str());
    return usable ? ResultOk : ResultChooseAnotherDest;
}

bool LiesWithin(const std::string& destination, const std::string& folder) {
    std::wstring inner = qv::Widened(ResolvedPath(destination));
    std::wstring outer = qv::Widened(ResolvedPath(folder));
    if (inner.empty() || outer.empty() || inner.size() < outer.size()) return false;
    // Names are compared as the file system compares them; a drive root ends in its separator.
    if (CompareStringOrdinal(inner.data(), static_cast<int>(outer.size()), outer.data(),
                             static_cast<int>(outer.size()), TRUE) != CSTR_EQUAL)
        return false;
    return inner.size() == outer.size() || outer.back() == L'\\' || inner[outer.size()] == L'\\';
}

}  // namespace qvinstall

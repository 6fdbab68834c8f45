/*
 * Decides which files already in the destination an install leaves in place. The constructor
 * indexes the earlier log's written files by lower-case path. Keeps checks a target against that
 * index: a missing target or a folder is never kept.
 */
#include "ExistingFiles.h"

#include "FileNames.h"

namespace qvinstall {
namespace {

// A FAT drive keeps last-write times to two seconds.
constexpr std::uint64_t TimeTolerance = 2 * 10'000'000;

constexpr const char* ProgramExtensions[] = {".exe", ".dll", ".ocx", ".sys", ".drv", ".cpl"};

}  // namespace

bool IsProgramFile(const std::string& relative) {
    // Finds the last dot or separator, so a dot in a folder name does not count: "bin.x\\readme"
    // ends in a separator and gets no extension.
    std::size_t dot = relative.find_last_of(".\\/");
    if (dot == std::string::npos || relative[dot] != '.') return false;
    std::string extension = Lowered(relative.substr(dot));
    for (const char* program : ProgramExtensions)
        if (extension == program) return true;
    return false;
}

// Joins the two 32-bit halves into one count of 100-nanosecond units, so that two times can be
// subtracted.
std::uint64_t TimeValue(const FILETIME& time) {
    return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

TExistingFiles::TExistingFiles(const std::optional<TInstallLog>& earlier) {
    if (!earlier) return;
    for (const TWrittenFile& file : earlier->Written)
        written_[Lowered(file.Path)] = {file.Size, file.LastWrite};
}

bool TExistingFiles::Keeps(const std::string& relative, const std::string& target) const {
    if (IsProgramFile(relative)) return false;
    WIN32_FILE_ATTRIBUTE_DATA now;
    if (!GetFileAttributesExA(target.c_str(), GetFileExInfoStandard, &now) ||
        (now.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    auto found = written_.find(Lowered(relative));
    if (found == written_.end()) return true;
    std::uint64_t size = (static_cast<std::uint64_t>(now.nFileSizeHigh) << 32) | now.nFileSizeLow;
    std::uint64_t lastWrite = TimeValue(now.ftLastWriteTime);
    // Takes the unsigned difference in whichever order is non-negative. Example: recorded
    // 100000000 and now 115000000 are 15000000 apart, within the 20000000 tolerance. If the sizes
    // also match, the file counts as unchanged and is replaced.
    std::uint64_t apart = lastWrite > found->second.LastWrite ? lastWrite - found->second.LastWrite
                                                              : found->second.LastWrite - lastWrite;
    return size != found->second.Size || apart > TimeTolerance;
}

}  // namespace qvinstall

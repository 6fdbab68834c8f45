// The install log in the destination folder: what the engine put there, which the uninstaller removes.
// Plain text, one entry a line: "File=" and "Folder=" with paths relative to the log's own folder
// ("." is that folder itself), "Service=" with the name of a registered service, and "Written=" with
// the path, size and last-write time of a file that is no program, split by "|", which no name holds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qvinstall {

constexpr char InstallLogName[] = "qvinstall.log";
constexpr char VellardServiceName[] = "QuorvantaVellard";

// What the engine left in a file, so that a later run can tell whether anyone has changed it since.
struct TWrittenFile {
    std::string Path;
    std::uint64_t Size;
    std::uint64_t LastWrite;  // 100-nanosecond units since 1601, as the file system gives it
};

struct TInstallLog {
    std::vector<std::string> Folders;  // outermost first
    std::vector<std::string> Files;
    std::vector<std::string> Services;
    std::vector<TWrittenFile> Written;
};

std::string FormatInstallLog(const TInstallLog& log);
// The log, or none when the text is not an install log.
std::optional<TInstallLog> ParseInstallLog(const std::string& text);
// The log in the file at path, or none when it cannot be read or is not an install log.
std::optional<TInstallLog> ReadInstallLog(const std::string& path);
// Adds the entries of more that log lacks (names compared without regard to case).
void MergeInstallLog(TInstallLog& log, const TInstallLog& more);
// A path that stays inside the log's folder: relative, no drive, no "." or ".." steps.
bool IsContainedRelativePath(const std::string& path);

}  // namespace qvinstall

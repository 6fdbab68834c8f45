// Copies one file's bytes to a new file, in large blocks, reporting how far it got.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qvinstall {

enum class TCopyResult { Copied, Placed, SourceFailed, TargetFailed, Stopped };

// The largest block that a copy reads and writes at once; every copy running at the same time holds
// a buffer of up to this size.
constexpr std::size_t CopyBlockSize = 256 * 1024;

struct TCopyOutcome {
    TCopyResult Result;
    std::string Work;  // the work file that holds a Copied file
    DWORD Error = 0;   // the system's error when the target could not be written, if it gave one
};

// Copies source to a new work file of target and gives it lastWrite; progress receives the bytes
// copied so far and returns false to stop. The buffer grows as far as the file needs, up to
// CopyBlockSize, so that a copier of small files keeps a small one. A work file left by a failure or
// a stop is deleted. When target does not exist yet, the finished copy is renamed to it through its
// open handle (Placed), which spares reopening the file; otherwise the copy stays under its work name
// (Copied).
TCopyOutcome CopyFileContents(const std::string& source, const std::string& target, const FILETIME& lastWrite,
                              std::vector<char>& buffer, const std::function<bool(std::uint64_t)>& progress);

}  // namespace qvinstall

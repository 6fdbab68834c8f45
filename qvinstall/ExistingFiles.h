// Which file already in the destination an install keeps as it is.
//
// Program files (.exe, .dll and their kin) are always replaced: they must match the rest of the
// installation. Any other file is replaced only while it is exactly as an earlier install into the same
// folder left it, the size and last-write time that its install log recorded for it; otherwise it is
// kept byte for byte, because the person or the server changed it (settings, a database) or the engine
// never wrote it. Creation times cannot tell this: a copy keeps its source's last-write time, and where
// the file system keeps no creation time of its own the one reported follows every write.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "InstallLog.h"

namespace qvinstall {

bool IsProgramFile(const std::string& relative);
std::uint64_t TimeValue(const FILETIME& time);

class TExistingFiles {
public:
    TExistingFiles() = default;
    // earlier: the install log already in the destination, if any.
    explicit TExistingFiles(const std::optional<TInstallLog>& earlier);
    // True when the file at target, installed as relative, stays as it is.
    bool Keeps(const std::string& relative, const std::string& target) const;

private:
    struct TStamp {
        std::uint64_t Size;
        std::uint64_t LastWrite;
    };
    std::unordered_map<std::string, TStamp> written_;  // by path in lower case
};

}  // namespace qvinstall

// A drive letter of its own on a memory file system of a fixed size, for one test: mounted by a shell
// script on the Linux side of Wine, which needs root, and taken away again when the object goes.
#pragma once

#include <cstdint>
#include <string>

#include "EngineTestKit.h"

namespace enginetest {

class TSmallDrive {
public:
    explicit TSmallDrive(std::uint32_t kilobytes);
    ~TSmallDrive();
    TSmallDrive(const TSmallDrive&) = delete;
    TSmallDrive& operator=(const TSmallDrive&) = delete;

    // Why the drive could not be made; empty when it is there.
    const std::string& Missing() const { return missing_; }
    // The drive's root, "X:\".
    const std::string& Root() const { return root_; }

private:
    // Runs a shell script with arguments on the Linux side and waits for the line it reports.
    std::string RunScript(const std::string& name, const std::string& script, const std::string& arguments);
    std::string UnixPath(const std::string& path) const;

    TScratchFolder work_;
    std::string missing_;
    std::string root_;
    std::string mountPoint_;  // Linux path
    std::string link_;        // the drive letter's link in the prefix, Linux path
};

}  // namespace enginetest

// Helpers for the engine's tests: scratch folders, payload listings, recorded callbacks, the service
// and the registry entries that an installation leaves.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "FileTree.h"
#include "ProgramFolder.h"
#include "QVInstall.h"
#include "ShellLinks.h"
#include "VellardService.h"

namespace enginetest {

constexpr std::int32_t AllCodes[] = {1001, 1002, 1003, 1007, 1015, 1013, 1014, 1011};
using qvsupport::kVellardServiceName;

// A folder under the temporary folder, removed with everything in it when the object goes.
class TScratchFolder {
public:
    TScratchFolder();
    ~TScratchFolder();
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;
    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "\\" + name; }

private:
    std::string path_;
};

using qvsupport::ProgramFolder;
std::string Lowered(std::string text);
std::string ParentOf(const std::string& path);
using qvsupport::CopyTree;
using qvsupport::RemoveTree;
bool Exists(const std::string& path);
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
// Relative path (lower case) to content of every file below folder.
std::map<std::string, std::string> Snapshot(const std::string& folder);
// Relative path to size of every file in a component's payload below source.
std::map<std::string, std::uint64_t> PayloadFiles(const std::string& source, std::int32_t code);

// An option set holding the given codes.
TInstallOptions MakeOptions(std::initializer_list<std::int32_t> codes);
TInstallOptions MakeOptions(const std::vector<std::int32_t>& codes);
std::string EngineMessage(std::int32_t code);

// Records the engine's callbacks during one execute call and answers them by script.
struct TCallbackRecorder {
    struct TStatus {
        std::int32_t Percent;
        std::string Text;
    };
    struct TError {
        std::int32_t Code;
        std::string Detail;
        std::string Message;  // the engine's text, fetched inside the callback
    };
    std::vector<TStatus> Statuses;
    std::vector<TError> Errors;
    std::function<std::int32_t(const TStatus&)> OnStatus;
    std::function<std::int32_t(const TError&)> OnError;
    // Callbacks must come on the thread that called execute.
    DWORD CallerThread = 0;
    int CallsOnOtherThreads = 0;

    std::int32_t Execute(TInstallOptions options, const std::string& source, const std::string& dest,
                         char* uninstallInfo);
};

using qvsupport::RemoveVellardService;
using qvsupport::VellardState;
using qvsupport::WaitForVellardState;
std::string ServiceBinaryPath();
using qvsupport::CommonProgramsFolder;
// Removes the delayed renames whose paths hold text.
void ForgetDelayedRenames(const std::string& text);
std::vector<std::string> DelayedRenames();
// Makes the delayed renames whose source paths hold text, in their order, as a restart does, and
// forgets them.
void ApplyDelayedRenames(const std::string& text);
// The file that the delayed renames put in place of target at the restart, if any.
std::optional<std::string> ScheduledReplacementOf(const std::vector<std::string>& renames,
                                                  const std::string& target);
DWORD RunAndWait(const std::string& commandLine);

}  // namespace enginetest

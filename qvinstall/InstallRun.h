// One execute call: copies the chosen components into the destination with status reports, asks the
// error callback about every problem, registers the Vellard service and writes the install log. A stop
// puts the destination back as it was.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "CopyWorkers.h"
#include "ExistingFiles.h"
#include "FileCopy.h"
#include "InstallLog.h"
#include "InstallRequest.h"
#include "Journal.h"
#include "Payload.h"
#include "QVInstall.h"

namespace qvinstall {

class TInstallRun {
public:
    TInstallRun(TStatusCallback status, std::uint32_t statusContext, TErrorCallback error,
                std::uint32_t errorContext);
    // ResultOk with the install log's path, or the code that ended the run.
    std::int32_t Run(const TInstallRequest& request, std::string& logPath);

private:
    enum class TAnswer { GoOn, Retry, Stop };
    enum class TStep { Done, Skipped, Stopped };
    struct TComponentFiles {
        std::int32_t Code;
        std::string Folder;
        std::vector<TPayloadFile> Files;
    };
    // The target paths are made as a file is handed out: kept for every file, they were most of a large
    // run's memory.
    struct TQueuedFile {
        const TComponentFiles* Component;
        TPayloadFile* File;
    };

    std::int32_t Install(const TInstallRequest& request, std::string& logPath);
    std::int32_t Stopped();
    TAnswer Ask(std::int32_t code, const std::string& detail);
    bool Report(std::uint64_t doneUnits, const std::string& text, bool always);
    bool ReportPercent(std::int32_t percent, const std::string& text);
    TStep ListComponents(const TInstallRequest& request, std::vector<TComponentFiles>& components);
    TStep EnsureFolder(const std::string& folder);
    bool CreateFolderChain(const std::string& folder);
    TStep CopyFiles(std::vector<TComponentFiles>& components);
    TStep FinishFile(const TQueuedFile& item, const std::string& target, TCopyOutcome copy,
                     std::uint64_t doneUnits);
    void DrainWorkers(TCopyWorkers& workers, std::size_t running);
    bool ReplacesRunningVellard(const std::vector<TComponentFiles>& components) const;
    TStep StopVellard();
    TStep RegisterService();
    TStep WriteLog(std::string& logPath);
    std::string RelativeToDestination(const std::string& path) const;

    TStatusCallback status_;
    std::uint32_t statusContext_;
    TErrorCallback error_;
    std::uint32_t errorContext_;
    std::int32_t stopCode_ = ResultEndProgram;
    bool vellardStopJournalled_ = false;
    bool vellardLeftRunning_ = false;  // the person let the run go on while the old Vellard runs
    std::int32_t lastPercent_ = -1;
    ULONGLONG lastReport_ = 0;
    std::uint64_t totalUnits_ = 0;
    std::string destination_;
    TJournal journal_;
    TInstallLog log_;
    TExistingFiles existing_;
    std::unordered_set<std::string> knownFolders_;
    std::vector<char> buffer_;  // for copies retried on this thread: grows when one is retried
};

}  // namespace qvinstall

#include "InstallRun.h"

#include <windows.h>

#include <algorithm>

#include "Catalogue.h"
#include "CopyWorkers.h"
#include "Destination.h"
#include "EngineCodes.h"
#include "FileCopy.h"
#include "FileNames.h"
#include "FilePlacement.h"
#include "Messages.h"
#include "OptionSets.h"
#include "Paths.h"
#include "ServiceRegistration.h"
#include "SystemErrorText.h"
#include "WorkerThreads.h"

namespace qvinstall {
namespace {

constexpr char VellardProgram[] = "bin\\qvvell.exe";
// The longest the caller goes without a status report while files are being copied, in milliseconds.
constexpr DWORD ReportInterval = 100;

// A write that failed for lack of room says so beside the path, in the system's own words.
std::string UnwritableDetail(const std::string& target, DWORD error) {
    if (error != ERROR_DISK_FULL && error != ERROR_HANDLE_DISK_FULL) return target;
    return target + "\n\r" + qv::SystemErrorText(error);
}

}  // namespace

TInstallRun::TInstallRun(TStatusCallback status, std::uint32_t statusContext, TErrorCallback error,
                         std::uint32_t errorContext)
    : status_(status), statusContext_(statusContext), error_(error), errorContext_(errorContext) {}

std::int32_t TInstallRun::Run(const TInstallRequest& request, std::string& logPath) {
    try {
        return Install(request, logPath);
    } catch (...) {
        journal_.RollBack();
        throw;
    }
}

std::int32_t TInstallRun::Install(const TInstallRequest& request, std::string& logPath) {
    destination_ = request.Destination;
    if (!ReportPercent(0, "Preparing the installation")) return Stopped();

    std::vector<TComponentFiles> components;
    if (ListComponents(request, components) == TStep::Stopped) return Stopped();
    TListings listings;
    for (const TComponentFiles& component : components) {
        totalUnits_ += TotalBytes(component.Files) + component.Files.size();
        listings.push_back(&component.Files);
    }
    if (std::int32_t result = CheckDestination(destination_, listings)) return result;

    TStep destination = EnsureFolder(destination_);
    if (destination == TStep::Stopped) return Stopped();
    if (destination == TStep::Skipped) return ResultChooseAnotherDest;

    // A running program cannot be replaced before the restart, and the new one must be what runs next.
    if (ReplacesRunningVellard(components) && StopVellard() == TStep::Stopped) return Stopped();
    if (CopyFiles(components) == TStep::Stopped) return Stopped();
    bool serverChosen =
        std::any_of(components.begin(), components.end(),
                    [](const TComponentFiles& component) { return component.Code == ServerOption; });
    // A service entry must never point at a program that is not there.
    std::string vellard = JoinPath(destination_, VellardProgram);
    if (serverChosen && Exists(vellard) && !IsFolder(vellard) && IsNtFamily()) {
        if (!ReportPercent(99, "Registering the Quorvanta Vellard service")) return Stopped();
        if (RegisterService() == TStep::Stopped) return Stopped();
    }
    if (!ReportPercent(99, "Writing the install log")) return Stopped();
    if (WriteLog(logPath) == TStep::Stopped) return Stopped();
    if (!ReportPercent(100, "The installation is complete")) return Stopped();
    journal_.Commit();
    return ResultOk;
}

// A stop must not pass for a clean one: every replaced file that is not back yet is reported, whatever
// the answer.
std::int32_t TInstallRun::Stopped() {
    for (const TUnrestoredFile& file : journal_.RollBack()) {
        if (!error_) continue;
        if (file.AtRestart)
            error_(ResultFileInUseRestart, errorContext_, file.Path.c_str());
        else
            error_(ResultDestFileUnwritable, errorContext_, file.Backup.c_str());
    }
    return stopCode_;
}

TInstallRun::TAnswer TInstallRun::Ask(std::int32_t code, const std::string& detail) {
    // Without an error callback nobody can answer: the run ends with the problem's own code.
    if (!error_) {
        stopCode_ = code;
        return TAnswer::Stop;
    }
    std::int32_t answer = error_(code, errorContext_, detail.c_str());
    if (answer == ErrorGoOn) return TAnswer::GoOn;
    if (answer == ErrorRetry) return TAnswer::Retry;
    stopCode_ = ResultEndProgram;
    return TAnswer::Stop;
}

bool TInstallRun::ReportPercent(std::int32_t percent, const std::string& text) {
    lastPercent_ = std::max(lastPercent_, percent);
    lastReport_ = GetTickCount64();
    if (!status_) return true;
    if (status_(lastPercent_, statusContext_, text.c_str()) == StatusGoOn) return true;
    stopCode_ = ResultEndProgram;
    return false;
}

// Reports progress in whole percent, below 100 until the run is complete. Unless always is set, only a
// rise or a pause since the last report is reported: every report costs the caller a repaint and a look
// at its messages, and many small files must not make that the bulk of the work.
bool TInstallRun::Report(std::uint64_t doneUnits, const std::string& text, bool always) {
    std::int32_t percent = totalUnits_ == 0 ? 0 : static_cast<std::int32_t>(doneUnits * 100 / totalUnits_);
    percent = std::min(percent, 99);
    if (!always && percent <= lastPercent_ && GetTickCount64() - lastReport_ < ReportInterval) return true;
    return ReportPercent(percent, text);
}

TInstallRun::TStep TInstallRun::ListComponents(const TInstallRequest& request,
                                               std::vector<TComponentFiles>& components) {
    for (std::int32_t code : request.Codes) {
        std::string folder = PayloadFolder(request.Source, code);
        for (;;) {
            std::optional<std::vector<TPayloadFile>> files = TakeListing(request.Options, folder);
            if (!files) files = ListPayload(folder);
            if (files) {
                components.push_back({code, folder, std::move(*files)});
                break;
            }
            TAnswer answer = Ask(ResultPayloadMissing, folder);
            if (answer == TAnswer::Stop) return TStep::Stopped;
            if (answer == TAnswer::GoOn) break;
        }
    }
    return TStep::Done;
}

TInstallRun::TStep TInstallRun::EnsureFolder(const std::string& folder) {
    for (;;) {
        if (CreateFolderChain(folder)) return TStep::Done;
        TAnswer answer = Ask(ResultDestDirUncreatable, folder);
        if (answer == TAnswer::Stop) return TStep::Stopped;
        if (answer == TAnswer::GoOn) return TStep::Skipped;
    }
}

bool TInstallRun::CreateFolderChain(const std::string& folder) {
    std::string key = Lowered(WithoutTrailingSeparator(folder));
    if (knownFolders_.count(key)) return true;
    bool created = CreateDirectoryA(folder.c_str(), nullptr);
    if (!created) {
        DWORD error = GetLastError();
        if (error == ERROR_ALREADY_EXISTS) {
            if (!IsFolder(folder)) return false;
        } else if (error == ERROR_PATH_NOT_FOUND) {
            std::string parent = ParentFolder(folder);
            if (parent.empty() || Lowered(parent) == key || !CreateFolderChain(parent)) return false;
            if (!CreateDirectoryA(folder.c_str(), nullptr)) return false;
            created = true;
        } else {
            return false;
        }
    }
    if (created) {
        journal_.FolderCreated(folder);
        std::string relative = RelativeToDestination(folder);
        if (!relative.empty()) log_.Folders.push_back(relative);
    }
    knownFolders_.insert(key);
    return true;
}

// Hands the files to the copy workers well ahead of those being copied, so that they stay busy while
// this thread is inside a callback, and settles each finished copy on this thread: the journal, the
// log and every callback stay here. Two files for the same target are never copied at once.
TInstallRun::TStep TInstallRun::CopyFiles(std::vector<TComponentFiles>& components) {
    existing_ = TExistingFiles(ReadInstallLog(JoinPath(destination_, InstallLogName)));
    std::vector<TQueuedFile> files;
    for (TComponentFiles& component : components)
        for (TPayloadFile& file : component.Files) files.push_back({&component, &file});
    std::vector<bool> logged(files.size());
    std::unordered_set<std::string> running;  // targets being copied, in lower case
    std::size_t outstanding = 0;              // copies handed out and not yet settled
    TCopyWorkers workers(WorkerThreadCount());
    const std::size_t ahead = 32 * WorkerThreadCount();
    std::size_t next = 0;
    std::uint64_t done = 0;
    std::string text;
    TStep step = TStep::Done;
    try {
        while (step != TStep::Stopped && (next < files.size() || outstanding > 0)) {
            while (next < files.size() && running.size() < ahead) {
                const TQueuedFile& item = files[next];
                std::string target = JoinPath(destination_, item.File->Relative);
                std::string key = Lowered(target);
                if (running.count(key)) break;
                text = "Copying " + item.File->Relative;
                if (!Report(done + workers.BytesInProgress(), text, next == 0)) {
                    step = TStep::Stopped;
                    break;
                }
                TStep folder = EnsureFolder(ParentFolder(target));
                if (folder == TStep::Stopped) {
                    step = TStep::Stopped;
                    break;
                }
                // A file that stays as it is needs no copy: a person's database may be large.
                if (folder == TStep::Done && !existing_.Keeps(item.File->Relative, target)) {
                    workers.Submit({next, JoinPath(item.Component->Folder, item.File->Relative),
                                    std::move(target), item.File->LastWrite});
                    ++outstanding;
                    running.insert(std::move(key));
                } else {
                    done += item.File->Size + 1;
                }
                ++next;
            }
            if (step == TStep::Stopped || outstanding == 0) continue;
            std::optional<TCopyWorkers::TDone> finished = workers.WaitDone(ReportInterval);
            if (!finished) {
                if (!Report(done + workers.BytesInProgress(), text, false)) step = TStep::Stopped;
                continue;
            }
            --outstanding;
            const TQueuedFile& item = files[finished->Index];
            running.erase(Lowered(finished->Target));
            TStep outcome = FinishFile(item, finished->Target, std::move(finished->Outcome), done);
            if (outcome == TStep::Stopped) {
                step = TStep::Stopped;
            } else {
                logged[finished->Index] = outcome == TStep::Done;
                done += item.File->Size + 1;
            }
        }
    } catch (...) {
        DrainWorkers(workers, outstanding);
        throw;
    }
    if (step == TStep::Stopped) {
        DrainWorkers(workers, outstanding);
        return TStep::Stopped;
    }
    // The listing is not needed after this: its names move into the log instead of being copied.
    log_.Files.reserve(log_.Files.size() + std::count(logged.begin(), logged.end(), true));
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!logged[i]) continue;
        TPayloadFile& file = *files[i].File;
        if (!IsProgramFile(file.Relative))
            log_.Written.push_back({file.Relative, file.Size, TimeValue(file.LastWrite)});
        log_.Files.push_back(std::move(file.Relative));
    }
    return TStep::Done;
}

// After a stop: waits for the copies still out, so that the journal knows every file they placed.
void TInstallRun::DrainWorkers(TCopyWorkers& workers, std::size_t running) {
    workers.Cancel();
    while (running > 0) {
        std::optional<TCopyWorkers::TDone> finished = workers.WaitDone(ReportInterval);
        if (!finished) continue;
        --running;
        if (finished->Outcome.Result == TCopyResult::Placed) journal_.FileCreated(finished->Target);
        if (finished->Outcome.Result == TCopyResult::Copied) RemoveFile(finished->Outcome.Work);
    }
}

// Settles one copy: places it, or asks about its problem and copies it again on this thread when the
// answer is retry. Done means the file is in place or will be at the next restart.
TInstallRun::TStep TInstallRun::FinishFile(const TQueuedFile& item, const std::string& target,
                                           TCopyOutcome copy, std::uint64_t doneUnits) {
    const TPayloadFile& file = *item.File;
    std::string source = JoinPath(item.Component->Folder, file.Relative);
    std::string text = "Copying " + file.Relative;
    for (;;) {
        TAnswer answer;
        if (copy.Result == TCopyResult::Stopped) return TStep::Stopped;
        if (copy.Result == TCopyResult::Placed) {
            journal_.FileCreated(target);
            return TStep::Done;
        }
        if (copy.Result == TCopyResult::SourceFailed) {
            answer = Ask(ResultSourceFileUnreadable, source);
        } else if (copy.Result == TCopyResult::TargetFailed) {
            answer = Ask(ResultDestFileUnwritable, UnwritableDetail(target, copy.Error));
        } else {
            TPlacement placement = PlaceFile(copy.Work, target, journal_);
            if (placement == TPlacement::Placed) return TStep::Done;
            if (placement == TPlacement::Delayed)
                return Ask(ResultFileInUse, target) == TAnswer::Stop ? TStep::Stopped : TStep::Done;
            answer = Ask(ResultDestFileUnwritable, target);
        }
        if (answer == TAnswer::Stop) return TStep::Stopped;
        if (answer == TAnswer::GoOn) return TStep::Skipped;

        if (!Report(doneUnits, text, true)) return TStep::Stopped;
        TStep folder = EnsureFolder(ParentFolder(target));
        if (folder != TStep::Done) return folder;
        copy = CopyFileContents(source, target, file.LastWrite, buffer_, [&](std::uint64_t copied) {
            return Report(doneUnits + copied, text, false);
        });
    }
}

// Whether the run places one of its files where the running Vellard's program lies.
bool TInstallRun::ReplacesRunningVellard(const std::vector<TComponentFiles>& components) const {
    if (!IsNtFamily()) return false;
    std::optional<std::string> program = RunningVellardProgram();
    if (!program) return false;
    // Two names of one file compare equal: both resolved, both in lower case.
    std::string path = Lowered(ResolvedPath(*program));
    std::string prefix = JoinPath(Lowered(ResolvedPath(destination_)), "");
    if (path.compare(0, prefix.size(), prefix) != 0) return false;
    std::string relative = path.substr(prefix.size());
    for (const TComponentFiles& component : components)
        for (const TPayloadFile& file : component.Files)
            if (Lowered(file.Relative) == relative) return true;
    return false;
}

// Stops a running Vellard and journals it, so that a stopped run starts it again. One that does not stop
// is asked about; when the person lets the run go on, the old program runs until the restart, and the
// caller is told so that it does not take the new one for started.
TInstallRun::TStep TInstallRun::StopVellard() {
    if (vellardLeftRunning_) return TStep::Skipped;
    if (!RunningVellardProgram()) return TStep::Done;
    if (!ReportPercent(lastPercent_, "Stopping the Quorvanta Vellard service")) return TStep::Stopped;
    for (;;) {
        TServiceStop stop = StopVellardService();
        if (stop != TServiceStop::NotRunning && !vellardStopJournalled_) {
            journal_.ServiceStopped();
            vellardStopJournalled_ = true;
        }
        if (stop != TServiceStop::StillRunning) return TStep::Done;
        TAnswer answer =
            Ask(ResultServiceFailed, std::string(VellardServiceName) + " is running and does not stop.");
        if (answer == TAnswer::Stop) return TStep::Stopped;
        if (answer == TAnswer::GoOn) {
            vellardLeftRunning_ = true;
            return Ask(ResultFileInUseRestart, VellardServiceName) == TAnswer::Stop ? TStep::Stopped
                                                                                    : TStep::Skipped;
        }
    }
}

TInstallRun::TStep TInstallRun::RegisterService() {
    // The service must not run on from a program that its entry no longer names.
    if (StopVellard() == TStep::Stopped) return TStep::Stopped;
    std::string program = JoinPath(destination_, VellardProgram);
    for (;;) {
        if (std::optional<TServiceChange> change = RegisterVellardService(program)) {
            journal_.ServiceChanged(*change);
            log_.Services.push_back(VellardServiceName);
            return TStep::Done;
        }
        TAnswer answer = Ask(ResultServiceFailed, VellardServiceName);
        if (answer == TAnswer::Stop) return TStep::Stopped;
        if (answer == TAnswer::GoOn) return TStep::Skipped;
    }
}

// The log lists this run's entries and keeps those of an earlier installation into the same folder.
TInstallRun::TStep TInstallRun::WriteLog(std::string& logPath) {
    std::string path = JoinPath(destination_, InstallLogName);
    if (std::optional<TInstallLog> earlier = ReadInstallLog(path)) MergeInstallLog(log_, *earlier);
    std::string text = FormatInstallLog(log_);
    for (;;) {
        std::optional<std::string> work = WriteWorkFile(path, text);
        TPlacement placement = work ? PlaceFile(*work, path, journal_) : TPlacement::Failed;
        // A log in use is replaced at the next restart, as any other file in use.
        if (placement == TPlacement::Delayed && Ask(ResultFileInUse, path) == TAnswer::Stop)
            return TStep::Stopped;
        if (placement != TPlacement::Failed) {
            logPath = path;
            return TStep::Done;
        }
        TAnswer answer = Ask(ResultLogUnwritable, path);
        if (answer == TAnswer::Stop) return TStep::Stopped;
        if (answer == TAnswer::GoOn) return TStep::Skipped;
    }
}

std::string TInstallRun::RelativeToDestination(const std::string& path) const {
    std::string folder = Lowered(WithoutTrailingSeparator(path));
    std::string destination = Lowered(destination_);
    if (folder == destination) return ".";
    std::string prefix = JoinPath(destination, "");
    if (folder.size() > prefix.size() && folder.compare(0, prefix.size(), prefix) == 0)
        return WithoutTrailingSeparator(path).substr(prefix.size());
    return {};
}

}  // namespace qvinstall

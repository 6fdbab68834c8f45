#include "InstallRun.h"

#include <windows.h>

#include <algorithm>
#include <cctype>

#include "Catalogue.h"
#include "CopyWorkers.h"
#include "Destination.h"
#include "EngineCodes.h"
#include "FileCopy.h"
#include "Handles.h"
#include "OptionSets.h"
#include "Paths.h"
#include "ServiceRegistration.h"
#include "WorkerThreads.h"

namespace qvinstall {
namespace {

constexpr char TemporarySuffix[] = ".qvnew";
constexpr char BackupSuffix[] = ".qvold";
constexpr char VellardProgram[] = "bin\\qvvell.exe";
// The longest the caller goes without a status report while files are being copied, in milliseconds.
constexpr DWORD ReportInterval = 100;

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return text;
}

bool IsFolder(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<std::string> ReadSmallFile(const std::string& path) {
    formlib::TFileHandle file(
        CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file) return std::nullopt;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart > (64 << 20)) return std::nullopt;
    std::string text(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    if (!text.empty() && (!ReadFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &read, nullptr) ||
                          read != text.size()))
        return std::nullopt;
    return text;
}

bool WriteNewFile(const std::string& path, const std::string& text) {
    formlib::TFileHandle file(
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD written = 0;
    bool complete = WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
                    written == text.size();
    file.Reset();
    if (!complete) DeleteFileA(path.c_str());
    return complete;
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
    std::uint64_t bytes = 0;
    std::size_t longest = 0;
    for (const TComponentFiles& component : components) {
        bytes += TotalBytes(component.Files);
        totalUnits_ += TotalBytes(component.Files) + component.Files.size();
        for (const TPayloadFile& file : component.Files) longest = std::max(longest, file.Relative.size());
    }
    if (std::int32_t result = CheckDestination(destination_, bytes, longest)) return result;

    TStep destination = EnsureFolder(destination_);
    if (destination == TStep::Stopped) return Stopped();
    if (destination == TStep::Skipped) return ResultChooseAnotherDest;

    buffer_.resize(CopyBlockSize);
    if (CopyFiles(components) == TStep::Stopped) return Stopped();
    bool serverInstalled = std::any_of(components.begin(), components.end(),
                                       [](const TComponentFiles& component) { return component.Code == ServerOption; });

    if (serverInstalled && IsNtFamily()) {
        if (!ReportPercent(99, "Registering the Quorvanta Vellard service")) return Stopped();
        if (RegisterService() == TStep::Stopped) return Stopped();
    }
    if (!ReportPercent(99, "Writing the install log")) return Stopped();
    if (WriteLog(logPath) == TStep::Stopped) return Stopped();
    if (!ReportPercent(100, "The installation is complete")) return Stopped();
    journal_.Commit();
    return ResultOk;
}

std::int32_t TInstallRun::Stopped() {
    journal_.RollBack();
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
TInstallRun::TStep TInstallRun::CopyFiles(const std::vector<TComponentFiles>& components) {
    std::vector<TQueuedFile> files;
    for (const TComponentFiles& component : components)
        for (const TPayloadFile& file : component.Files)
            files.push_back({&component, &file, JoinPath(destination_, file.Relative), {}});
    for (TQueuedFile& item : files) item.Key = Lowered(item.Target);
    std::vector<bool> logged(files.size());
    std::unordered_set<std::string> running;  // targets being copied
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
                if (running.count(item.Key)) break;
                text = "Copying " + item.File->Relative;
                if (!Report(done + workers.BytesInProgress(), text, next == 0)) {
                    step = TStep::Stopped;
                    break;
                }
                TStep folder = EnsureFolder(ParentFolder(item.Target));
                if (folder == TStep::Stopped) {
                    step = TStep::Stopped;
                    break;
                }
                if (folder == TStep::Done) {
                    workers.Submit({next, JoinPath(item.Component->Folder, item.File->Relative),
                                    item.Target + TemporarySuffix, item.Target, item.File->LastWrite});
                    ++outstanding;
                    running.insert(item.Key);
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
            running.erase(item.Key);
            TStep outcome = FinishFile(item, finished->Result, done);
            if (outcome == TStep::Stopped) {
                step = TStep::Stopped;
            } else {
                logged[finished->Index] = outcome == TStep::Done;
                done += item.File->Size + 1;
            }
        }
    } catch (...) {
        DrainWorkers(workers, files, outstanding);
        throw;
    }
    if (step == TStep::Stopped) {
        DrainWorkers(workers, files, outstanding);
        return TStep::Stopped;
    }
    for (std::size_t i = 0; i < files.size(); ++i)
        if (logged[i]) log_.Files.push_back(files[i].File->Relative);
    return TStep::Done;
}

// After a stop: waits for the copies still out, so that the journal knows every file they placed.
void TInstallRun::DrainWorkers(TCopyWorkers& workers, const std::vector<TQueuedFile>& files, std::size_t running) {
    workers.Cancel();
    while (running > 0) {
        std::optional<TCopyWorkers::TDone> finished = workers.WaitDone(ReportInterval);
        if (!finished) continue;
        --running;
        const std::string& target = files[finished->Index].Target;
        if (finished->Result == TCopyResult::Placed) journal_.FileCreated(target);
        if (finished->Result == TCopyResult::Copied) RemoveFile(target + TemporarySuffix);
    }
}

// Settles one copy: places it, or asks about its problem and copies it again on this thread when the
// answer is retry. Done means the file is in place or will be at the next restart.
TInstallRun::TStep TInstallRun::FinishFile(const TQueuedFile& item, TCopyResult copy, std::uint64_t doneUnits) {
    const TPayloadFile& file = *item.File;
    std::string source = JoinPath(item.Component->Folder, file.Relative);
    std::string temporary = item.Target + TemporarySuffix;
    std::string text = "Copying " + file.Relative;
    for (;;) {
        TAnswer answer;
        if (copy == TCopyResult::Stopped) return TStep::Stopped;
        if (copy == TCopyResult::Placed) {
            journal_.FileCreated(item.Target);
            return TStep::Done;
        }
        if (copy == TCopyResult::SourceFailed) {
            answer = Ask(ResultSourceFileUnreadable, source);
        } else if (copy == TCopyResult::TargetFailed) {
            answer = Ask(ResultDestFileUnwritable, item.Target);
        } else {
            TPlacement placement = PlaceFile(temporary, item.Target);
            if (placement == TPlacement::Placed) return TStep::Done;
            if (placement == TPlacement::Delayed)
                return Ask(ResultFileInUse, item.Target) == TAnswer::Stop ? TStep::Stopped : TStep::Done;
            answer = Ask(ResultDestFileUnwritable, item.Target);
        }
        if (answer == TAnswer::Stop) return TStep::Stopped;
        if (answer == TAnswer::GoOn) return TStep::Skipped;

        if (!Report(doneUnits, text, true)) return TStep::Stopped;
        TStep folder = EnsureFolder(ParentFolder(item.Target));
        if (folder != TStep::Done) return folder;
        copy = CopyFileContents(source, temporary, item.Target, file.LastWrite, buffer_, [&](std::uint64_t copied) {
            return Report(doneUnits + copied, text, false);
        });
    }
}

// Renames the finished copy into place; an existing file is kept as a backup until the run is
// committed, and one that is in use is replaced at the next restart.
TInstallRun::TPlacement TInstallRun::PlaceFile(const std::string& temporary, const std::string& target) {
    if (MoveFileExA(temporary.c_str(), target.c_str(), 0)) {
        journal_.FileCreated(target);
        return TPlacement::Placed;
    }
    DWORD error = GetLastError();
    if ((error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) || IsFolder(target)) {
        RemoveFile(temporary);
        return TPlacement::Failed;
    }
    std::string backup = target + BackupSuffix;
    RemoveFile(backup);
    if (MoveFileExA(target.c_str(), backup.c_str(), 0)) {
        if (MoveFileExA(temporary.c_str(), target.c_str(), 0)) {
            journal_.FileReplaced(target, backup);
            return TPlacement::Placed;
        }
        MoveFileExA(backup.c_str(), target.c_str(), 0);
        RemoveFile(temporary);
        return TPlacement::Failed;
    }
    error = GetLastError();
    if ((error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED || error == ERROR_LOCK_VIOLATION) &&
        MoveFileExA(temporary.c_str(), target.c_str(), MOVEFILE_DELAY_UNTIL_REBOOT | MOVEFILE_REPLACE_EXISTING)) {
        journal_.ReplacementDelayed(temporary);
        return TPlacement::Delayed;
    }
    RemoveFile(temporary);
    return TPlacement::Failed;
}

TInstallRun::TStep TInstallRun::RegisterService() {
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
    TInstallLog log = log_;
    if (std::optional<std::string> earlier = ReadSmallFile(path))
        if (std::optional<TInstallLog> entries = ParseInstallLog(*earlier)) MergeInstallLog(log, *entries);
    std::string temporary = path + TemporarySuffix;
    for (;;) {
        if (WriteNewFile(temporary, FormatInstallLog(log)) && PlaceFile(temporary, path) == TPlacement::Placed) {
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

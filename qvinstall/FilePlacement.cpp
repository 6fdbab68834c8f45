/*
 * Puts installed files in place by way of work files named after their targets with a numbered
 * suffix. CreateWorkFile and WriteWorkFile make a work file under the first free number. PlaceFile
 * renames it to the target, moving an existing target aside to another work name as a backup that
 * the journal records, and falls back to a replacement at restart when the target is held open.
 * RestoreBackup undoes such a replacement by the same steps in reverse.
 */
#include "FilePlacement.h"

#include "FileNames.h"

namespace qvinstall {
namespace {

// Enough to step past any work files that earlier runs or the person left; beyond it, something else is
// wrong.
constexpr unsigned MaxWorkNameTries = 1000;

// Writes number as three base-36 digits, most significant first: 37 gives ".qv011" and 999 gives
// ".qv0rr".
std::string WorkName(const std::string& target, unsigned number) {
    static constexpr char Digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    char suffix[] = ".qv000";
    static_assert(sizeof(suffix) - 1 == WorkSuffixLength);
    suffix[3] = Digits[number / 1296 % 36];
    suffix[4] = Digits[number / 36 % 36];
    suffix[5] = Digits[number % 36];
    return target + suffix;
}

bool NameTaken(DWORD error) { return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS; }

// Moves target to a work name that was free; none, with the system's error, when it cannot move.
std::optional<std::string> MoveAside(const std::string& target, DWORD& error) {
    // Preset so that running through all the tries on taken names reports the name as taken; any
    // other error ends the search at once.
    error = ERROR_FILE_EXISTS;
    for (unsigned number = 0; number < MaxWorkNameTries; ++number) {
        std::string name = WorkName(target, number);
        if (MoveFileExA(target.c_str(), name.c_str(), 0)) return name;
        error = GetLastError();
        if (!NameTaken(error)) break;
    }
    return std::nullopt;
}

bool InUse(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED || error == ERROR_LOCK_VIOLATION;
}

}  // namespace

qv::TFileHandle CreateWorkFile(const std::string& target, DWORD access, std::string& name) {
    for (unsigned number = 0; number < MaxWorkNameTries; ++number) {
        name = WorkName(target, number);
        qv::TFileHandle file(
            CreateFileA(name.c_str(), access, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        // CREATE_NEW fails on a taken name, so only that error moves on to the next number; any
        // other failure returns the invalid handle.
        if (file || !NameTaken(GetLastError())) return file;
    }
    return qv::TFileHandle();
}

std::optional<std::string> WriteWorkFile(const std::string& target, const std::string& text) {
    std::string name;
    qv::TFileHandle file = CreateWorkFile(target, GENERIC_WRITE, name);
    if (!file) return std::nullopt;
    DWORD written = 0;
    bool complete = WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
                    written == text.size();
    // Closed before the name is returned, so that the caller can rename or delete the file.
    file.Reset();
    if (complete) return name;
    DeleteFileA(name.c_str());
    return std::nullopt;
}

TPlacement PlaceFile(const std::string& work, const std::string& target, TJournal& journal) {
    if (MoveFileExA(work.c_str(), target.c_str(), 0)) {
        journal.FileCreated(target);
        return TPlacement::Placed;
    }
    // A target that is a folder, or a failure other than a taken name, is not helped by moving the
    // target aside.
    if (!NameTaken(GetLastError()) || IsFolder(target)) {
        RemoveFile(work);
        return TPlacement::Failed;
    }
    DWORD error = 0;
    if (std::optional<std::string> backup = MoveAside(target, error)) {
        if (MoveFileExA(work.c_str(), target.c_str(), 0)) {
            journal.FileReplaced(target, *backup);
            return TPlacement::Placed;
        }
        // The work file could not take the target's name, so the old file goes back under it.
        MoveFileExA(backup->c_str(), target.c_str(), 0);
        RemoveFile(work);
        return TPlacement::Failed;
    }
    // Moving aside failed: a target held open is swapped at restart, and the journal records the
    // work name.
    if (InUse(error) &&
        MoveFileExA(work.c_str(), target.c_str(), MOVEFILE_DELAY_UNTIL_REBOOT | MOVEFILE_REPLACE_EXISTING)) {
        journal.ReplacementDelayed(work);
        return TPlacement::Delayed;
    }
    RemoveFile(work);
    return TPlacement::Failed;
}

TPlacement RestoreBackup(const std::string& backup, const std::string& target) {
    if (MoveFileExA(backup.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) return TPlacement::Placed;
    // A file in use may still be renamed (a running program can), so the new file goes out of the way
    // under a work name before the backup is moved again.
    DWORD error = 0;
    if (std::optional<std::string> aside = MoveAside(target, error)) {
        RemoveNowOrAtRestart(*aside);
        if (MoveFileExA(backup.c_str(), target.c_str(), 0)) return TPlacement::Placed;
    }
    if (MoveFileExA(backup.c_str(), target.c_str(), MOVEFILE_DELAY_UNTIL_REBOOT | MOVEFILE_REPLACE_EXISTING))
        return TPlacement::Delayed;
    return TPlacement::Failed;
}

}  // namespace qvinstall

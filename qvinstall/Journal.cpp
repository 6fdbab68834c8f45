/*
 * Records each change an install run makes as one entry, in order, and keeps each replaced file's
 * backup path and each service change in side lists found through the entry's Detail index.
 * RollBack undoes the entries from the latest back to the first and hands back the replaced files
 * it could not put back at once. Commit keeps every change and only gets rid of the backups. Both
 * end by clearing all three lists, so the same journal can then record a new run.
 */
#include "Journal.h"

#include <windows.h>

#include "FileNames.h"
#include "FilePlacement.h"
#include "RestartRenames.h"

namespace qvinstall {

void TJournal::FolderCreated(const std::string& folder) { entries_.push_back({TKind::Folder, 0, folder}); }
void TJournal::FileCreated(const std::string& file) { entries_.push_back({TKind::Created, 0, file}); }
void TJournal::FileReplaced(const std::string& file, const std::string& backup) {
    backups_.push_back(backup);
    // Detail is the index of the backup just appended: the third replaced file gets Detail 2.
    entries_.push_back({TKind::Replaced, static_cast<std::uint32_t>(backups_.size() - 1), file});
}
void TJournal::ReplacementDelayed(const std::string& work) { entries_.push_back({TKind::Delayed, 0, work}); }
void TJournal::ServiceChanged(const TServiceChange& change) {
    services_.push_back(change);
    entries_.push_back({TKind::Service, static_cast<std::uint32_t>(services_.size() - 1), {}});
}
void TJournal::ServiceStopped() { entries_.push_back({TKind::ServiceStop, 0, {}}); }

std::vector<TUnrestoredFile> TJournal::RollBack() {
    std::vector<TUnrestoredFile> unrestored;
    // The latest entries go first: a folder is journalled before the files made in it, so the
    // files are gone before RemoveDirectoryA, which removes only empty folders, reaches the
    // folder.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        switch (it->Kind) {
        case TKind::Folder:
            RemoveDirectoryA(it->Path.c_str());
            break;
        case TKind::Created:
            RemoveFile(it->Path);
            break;
        case TKind::Delayed:
            // The restart rename is cancelled first, so a later restart does not move the removed
            // work file over its target.
            CancelRestartRename(it->Path);
            RemoveFile(it->Path);
            break;
        case TKind::Replaced: {
            const std::string& backup = backups_[it->Detail];
            TPlacement restore = RestoreBackup(backup, it->Path);
            // AtRestart is true when the restore was put off until the next restart rather than
            // failing outright.
            if (restore != TPlacement::Placed)
                unrestored.push_back({it->Path, backup, restore == TPlacement::Delayed});
            break;
        }
        case TKind::Service:
            UndoServiceChange(services_[it->Detail]);
            break;
        case TKind::ServiceStop:
            RestartVellardService();
            break;
        }
    }
    // After clearing, a second RollBack or a later Commit finds nothing left to undo or remove.
    Clear();
    return unrestored;
}

// Only the backups are touched; created files, folders and service changes all stay.
void TJournal::Commit() {
    // A backup of a running program cannot go now; it goes at the next restart.
    for (const std::string& backup : backups_) RemoveNowOrAtRestart(backup);
    Clear();
}

void TJournal::Clear() {
    entries_.clear();
    backups_.clear();
    services_.clear();
}

}  // namespace qvinstall

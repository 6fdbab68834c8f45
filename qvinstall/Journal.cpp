#include "Journal.h"

#include <windows.h>

#include "FileNames.h"
#include "RestartRenames.h"

namespace qvinstall {

void TJournal::FolderCreated(const std::string& folder) { entries_.push_back({TKind::Folder, folder, {}}); }
void TJournal::FileCreated(const std::string& file) { entries_.push_back({TKind::Created, file, {}}); }
void TJournal::FileReplaced(const std::string& file, const std::string& backup) {
    entries_.push_back({TKind::Replaced, file, backup});
}
void TJournal::ReplacementDelayed(const std::string& work) { entries_.push_back({TKind::Delayed, work, {}}); }
void TJournal::ServiceChanged(const TServiceChange& change) {
    services_.push_back(change);
    entries_.push_back({TKind::Service, {}, {}});
}

void TJournal::RollBack() {
    std::size_t service = services_.size();
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        switch (it->Kind) {
        case TKind::Folder:
            RemoveDirectoryA(it->Path.c_str());
            break;
        case TKind::Created:
            RemoveFile(it->Path);
            break;
        case TKind::Delayed:
            CancelRestartRename(it->Path);
            RemoveFile(it->Path);
            break;
        case TKind::Replaced:
            RemoveFile(it->Path);
            MoveFileExA(it->Backup.c_str(), it->Path.c_str(), MOVEFILE_REPLACE_EXISTING);
            break;
        case TKind::Service:
            UndoServiceChange(services_[--service]);
            break;
        }
    }
    entries_.clear();
    services_.clear();
}

void TJournal::Commit() {
    for (const TEntry& entry : entries_) {
        // A backup of a running program cannot go now; it goes at the next restart.
        if (entry.Kind == TKind::Replaced && !RemoveFile(entry.Backup))
            MoveFileExA(entry.Backup.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    }
    entries_.clear();
    services_.clear();
}

}  // namespace qvinstall

// What an install run changed, so that a stopped run can put everything back as it was.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "ServiceRegistration.h"

namespace qvinstall {

class TJournal {
public:
    void FolderCreated(const std::string& folder);
    void FileCreated(const std::string& file);
    void FileReplaced(const std::string& file, const std::string& backup);
    // The work file that replaces its target at the next restart.
    void ReplacementDelayed(const std::string& work);
    void ServiceChanged(const TServiceChange& change);

    // Undoes every change, the latest first.
    void RollBack();
    // Keeps the changes and removes the backups of replaced files.
    void Commit();

private:
    enum class TKind { Folder, Created, Replaced, Delayed, Service };
    struct TEntry {
        TKind Kind;
        std::string Path;
        std::string Backup;
    };
    // A run journals one entry for every file: a deque grows without copying them all to a larger block.
    std::deque<TEntry> entries_;
    std::vector<TServiceChange> services_;  // one for each Service entry, in the same order
};

}  // namespace qvinstall

// What an install run changed, so that a stopped run can put everything back as it was.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "ServiceRegistration.h"

namespace qvinstall {

// A replaced file that a rollback could not put back at once.
struct TUnrestoredFile {
    std::string Path;
    std::string Backup;  // where the earlier file is now
    bool AtRestart;      // it is put back at the next restart
};

class TJournal {
public:
    void FolderCreated(const std::string& folder);
    void FileCreated(const std::string& file);
    void FileReplaced(const std::string& file, const std::string& backup);
    // The work file that replaces its target at the next restart.
    void ReplacementDelayed(const std::string& work);
    void ServiceChanged(const TServiceChange& change);
    // The run stopped the running Vellard service: a rollback starts it again.
    void ServiceStopped();

    // Undoes every change, the latest first; gives the replaced files that are not back yet.
    std::vector<TUnrestoredFile> RollBack();
    // Keeps the changes and removes the backups of replaced files.
    void Commit();

private:
    void Clear();

    enum class TKind : std::uint8_t { Folder, Created, Replaced, Delayed, Service, ServiceStop };
    // A run journals one entry for every file, so an entry holds only what every kind needs; a replaced
    // file's backup and a service change sit in lists of their own, at the entry's Detail.
    struct TEntry {
        TKind Kind;
        std::uint32_t Detail;
        std::string Path;
    };
    // A deque grows without copying every entry to a larger block.
    std::deque<TEntry> entries_;
    std::vector<std::string> backups_;
    std::vector<TServiceChange> services_;
};

}  // namespace qvinstall

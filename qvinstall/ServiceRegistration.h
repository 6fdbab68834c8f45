// The Quorvanta Vellard service entry in the service manager.
#pragma once

#include <optional>
#include <string>

namespace qvinstall {

struct TServiceChange {
    bool Created = false;
    std::string PreviousBinaryPath;  // the path an existing entry had before it was updated
};

bool IsNtFamily();
// Creates the service for the program at programPath, or points an existing entry at it.
std::optional<TServiceChange> RegisterVellardService(const std::string& programPath);
// Returns the service entry to what it was before the change.
void UndoServiceChange(const TServiceChange& change);

}  // namespace qvinstall

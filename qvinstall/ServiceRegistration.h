// The Quorvanta Vellard service entry in the service manager, and stopping the service while its program
// or entry changes.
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

// The program file that the service's entry names while the service manager runs it; none when the
// service is stopped or not registered.
std::optional<std::string> RunningVellardProgram();

enum class TServiceStop { NotRunning, Stopped, StillRunning };
// Stops the running service and waits, at most half a minute, until its process has ended and so no
// longer holds the program file.
TServiceStop StopVellardService();
// Starts the service again once a stop still under way has ended.
void RestartVellardService();

}  // namespace qvinstall

// The entries outside the destination that setup and the engine make.
#pragma once

#include <string>

namespace qvuninst {

// Stops the service when it runs, then deletes it.
void RemoveService(const std::string& name);
// Removes the shortcut files of the "Quorvanta" folder in all users' Programs folder, then its
// folders once they are empty.
void RemoveStartMenuFolder();
void RemoveUninstallEntry();

}  // namespace qvuninst

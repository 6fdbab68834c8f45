// Removes an installation by its install log: the files and folders it lists inside the log's own
// folder, the Vellard service, the Start-menu folder and the uninstall entry.
#pragma once

#include <string>

namespace qvuninst {

enum class TUninstallResult { Removed, NotAnInstallLog };

TUninstallResult Uninstall(const std::string& logPath);

}  // namespace qvuninst

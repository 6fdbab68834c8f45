// What an installation leaves in the system: Start-menu shortcuts, the uninstall entry, the Vellard
// service. Read back, and removed again between tests.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "ShellLinks.h"
#include "VellardService.h"

namespace e2e {

// The "Quorvanta" folder of the all-users Programs folder.
std::string ProductMenuFolder();

using qvsupport::ReadShortcut;
using qvsupport::TShortcut;

// A value of HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\Quorvanta; nothing when the
// key or the value is missing or not REG_SZ.
std::optional<std::string> UninstallValue(const std::string& name);

using qvsupport::VellardState;
using qvsupport::WaitForVellardState;

// Stops and deletes the service, removes the uninstall entry and the product's Start-menu folder,
// so that the next test starts clean.
void RemoveProductEntries();

// Runs a command line and waits for it; its exit code, or -1 when it could not start or did not end.
long RunCommand(const std::string& commandLine, DWORD timeoutMs);

}  // namespace e2e

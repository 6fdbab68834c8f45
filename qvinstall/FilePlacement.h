// Placing an installed file: its work file under a name that exists nowhere, the backup of the file it
// replaces, the replacement at the next restart when that file is in use, and the journal entry of each.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "Journal.h"
#include "SystemHandles.h"

namespace qvinstall {

// A work file is named after its target: the target's name, a dot, "qv" and three letters or digits.
constexpr std::size_t WorkSuffixLength = 6;

// Creates a work file for target that did not exist before; its name goes into name. An invalid handle
// when none can be created.
qv::TFileHandle CreateWorkFile(const std::string& target, DWORD access, std::string& name);
// A new work file for target holding text, or none when it cannot be written.
std::optional<std::string> WriteWorkFile(const std::string& target, const std::string& text);

enum class TPlacement { Placed, Delayed, Failed };

// Renames a finished work file to target. A file already there is kept under a work name until the
// journal is committed; one that is in use is replaced at the next restart (Delayed). Failed removes
// the work file.
TPlacement PlaceFile(const std::string& work, const std::string& target, TJournal& journal);
// Puts a backup back in place of the file that replaced it: now (Placed), or at the next restart when
// the new file is in use in a way that keeps it from going (Delayed).
TPlacement RestoreBackup(const std::string& backup, const std::string& target);

}  // namespace qvinstall

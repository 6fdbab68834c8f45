// The renames that Windows makes at the next restart, listed in the registry.
#pragma once

#include <string>

namespace qvinstall {

// Takes the rename of source out of the list, leaving every other entry as it was.
void CancelRestartRename(const std::string& source);

}  // namespace qvinstall

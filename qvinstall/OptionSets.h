// The engine's option sets, kept in one table inside the DLL; a handle is a slot number plus one, so it
// fits the 32-bit handle on every platform.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Payload.h"
#include "QVInstall.h"

namespace qvinstall {

std::int32_t ClearOptions(TInstallOptions* options);
std::int32_t AddOption(TInstallOptions* options, std::int32_t code);
// The chosen codes of a live set, in the order they were added; none for an unknown handle.
std::optional<std::vector<std::int32_t>> ChosenCodes(TInstallOptions options);
// A payload folder's listing that a precheck made with the set, handed once to the execute call that
// follows it, which then need not walk the folder again; clearing the set forgets it.
void KeepListing(TInstallOptions options, const std::string& folder, std::vector<TPayloadFile> files);
std::optional<std::vector<TPayloadFile>> TakeListing(TInstallOptions options, const std::string& folder);

}  // namespace qvinstall

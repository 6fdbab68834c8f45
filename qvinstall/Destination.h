// Whether a destination folder can take an installation: path lengths, creation, writing and room.
#pragma once

#include <cstdint>
#include <string>

namespace qvinstall {

// ResultOk, or ResultChooseAnotherDest when the folder cannot be created or written, a file path
// below it would be too long, or its drive lacks room for neededBytes. Leaves no trace.
std::int32_t CheckDestination(const std::string& destination, std::uint64_t neededBytes,
                              std::size_t longestRelative);

}  // namespace qvinstall

// Whether a destination folder can take an installation: path lengths, creation, writing and room, and
// that it is no part of the installation source.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Payload.h"

namespace qvinstall {

// The files that an installation copies, one listing for each chosen component.
using TListings = std::vector<const std::vector<TPayloadFile>*>;

// ResultOk, or ResultChooseAnotherDest when the folder cannot be created or written, a file path
// below it would be too long, or its drive lacks the room that installing the files takes. Leaves no
// trace.
std::int32_t CheckDestination(const std::string& destination, const TListings& listings);

// The path as the file system spells it: full, without relative steps, with the long names of the part
// that exists. A path that cannot be resolved stays as given.
std::string ResolvedPath(const std::string& path);

// Whether destination is folder itself or lies inside it, however either is spelt: relative steps,
// either separator, another case, a trailing separator or short names.
bool LiesWithin(const std::string& destination, const std::string& folder);

}  // namespace qvinstall

// Where the running test program lies: tests find what the build put beside it from there.
#pragma once

#include <string>

namespace qvsupport {

// The running program's full path.
std::string ProgramPath();
// The running program's folder, without a closing backslash.
std::string ProgramFolder();

}  // namespace qvsupport

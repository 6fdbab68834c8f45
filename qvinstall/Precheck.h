#pragma once

#include <cstdint>

#include "QVInstall.h"

namespace qvinstall {

// ResultOk, an error that stops the installation, or ResultMissingDependency (a warning) when all
// else is in order.
std::int32_t Precheck(TInstallOptions options, const char* sourceDir, const char* destDir);

}  // namespace qvinstall

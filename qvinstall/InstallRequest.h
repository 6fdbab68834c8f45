// The arguments that precheck and execute share, read and checked the same way by both.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "QVInstall.h"

namespace qvinstall {

struct TInstallRequest {
    TInstallOptions Options = 0;
    std::vector<std::int32_t> Codes;  // the chosen components, in install order
    std::string Source;
    std::string Destination;
};

// ResultOk and the request, or the code of the first problem: the option set, no component, the
// source folder, the destination text (a full path, and no part of the source folder).
std::int32_t ReadInstallRequest(TInstallOptions options, const char* sourceDir, const char* destDir,
                                TInstallRequest& request);
bool IsChosen(const TInstallRequest& request, std::int32_t code);

}  // namespace qvinstall

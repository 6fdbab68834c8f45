#include "Precheck.h"

#include <utility>

#include "Catalogue.h"
#include "Destination.h"
#include "EngineCodes.h"
#include "InstallRequest.h"
#include "OptionSets.h"
#include "Payload.h"

namespace qvinstall {

static bool DependenciesChosen(const TInstallRequest& request) {
    for (std::int32_t code : request.Codes)
        for (std::int32_t needed : FindComponent(code)->Needs)
            if (needed != 0 && !IsChosen(request, needed)) return false;
    return true;
}

std::int32_t Precheck(TInstallOptions options, const char* sourceDir, const char* destDir) {
    TInstallRequest request;
    if (std::int32_t result = ReadInstallRequest(options, sourceDir, destDir, request)) return result;

    std::uint64_t bytes = 0;
    std::size_t longest = 0;
    for (std::int32_t code : request.Codes) {
        std::optional<std::vector<TPayloadFile>> files = ListPayload(PayloadFolder(request.Source, code));
        if (!files) return ResultPayloadMissing;
        bytes += TotalBytes(*files);
        for (const TPayloadFile& file : *files)
            if (file.Relative.size() > longest) longest = file.Relative.size();
        KeepListing(options, PayloadFolder(request.Source, code), std::move(*files));
    }
    if (std::int32_t result = CheckDestination(request.Destination, bytes, longest)) return result;
    return DependenciesChosen(request) ? ResultOk : ResultMissingDependency;
}

}  // namespace qvinstall

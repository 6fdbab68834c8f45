/*
 * Checks an install request before anything is written. It reads the request, lists each chosen
 * component's payload, and checks the destination against all of those listings at once. Each
 * listing is then handed to KeepListing. A payload folder that cannot be listed stops the check at
 * once, and a destination error outranks a missing dependency.
 */
#include "Precheck.h"

#include <utility>

#include "Catalogue.h"
#include "Destination.h"
#include "EngineCodes.h"
#include "InstallRequest.h"
#include "OptionSets.h"
#include "Payload.h"

namespace qvinstall {

// False when any chosen component needs a nonzero code that is not itself chosen; zeros in Needs
// are skipped.
static bool DependenciesChosen(const TInstallRequest& request) {
    for (std::int32_t code : request.Codes)
        for (std::int32_t needed : FindComponent(code)->Needs)
            if (needed != 0 && !IsChosen(request, needed)) return false;
    return true;
}

std::int32_t Precheck(TInstallOptions options, const char* sourceDir, const char* destDir) {
    TInstallRequest request;
    if (std::int32_t result = ReadInstallRequest(options, sourceDir, destDir, request)) return result;

    std::vector<std::vector<TPayloadFile>> listings;
    for (std::int32_t code : request.Codes) {
        std::optional<std::vector<TPayloadFile>> files = ListPayload(PayloadFolder(request.Source, code));
        if (!files) return ResultPayloadMissing;
        listings.push_back(std::move(*files));
    }
    TListings files;
    for (const std::vector<TPayloadFile>& listing : listings) files.push_back(&listing);
    std::int32_t destination = CheckDestination(request.Destination, files);
    // Every listing is handed to KeepListing before the destination result is looked at, so
    // listings are kept even when that check fails.
    for (std::size_t i = 0; i < listings.size(); ++i)
        KeepListing(options, PayloadFolder(request.Source, request.Codes[i]), std::move(listings[i]));
    if (destination != ResultOk) return destination;
    return DependenciesChosen(request) ? ResultOk : ResultMissingDependency;
}

}  // namespace qvinstall

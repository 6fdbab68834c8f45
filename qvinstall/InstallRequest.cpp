#include "InstallRequest.h"

#include <windows.h>

#include <algorithm>

#include "Catalogue.h"
#include "Destination.h"
#include "EngineCodes.h"
#include "FileNames.h"
#include "OptionSets.h"
#include "Paths.h"

namespace qvinstall {

bool IsChosen(const TInstallRequest& request, std::int32_t code) {
    return std::find(request.Codes.begin(), request.Codes.end(), code) != request.Codes.end();
}

std::int32_t ReadInstallRequest(TInstallOptions options, const char* sourceDir, const char* destDir,
                                TInstallRequest& request) {
    std::optional<std::vector<std::int32_t>> chosen = ChosenCodes(options);
    if (!chosen) return ResultInvalidOptions;
    request.Options = options;
    request.Codes.clear();
    for (const TComponent& component : Components())
        if (std::find(chosen->begin(), chosen->end(), component.Code) != chosen->end())
            request.Codes.push_back(component.Code);
    if (std::none_of(request.Codes.begin(), request.Codes.end(),
                     [](std::int32_t code) { return code != CommonFilesOption; }))
        return ResultNoComponents;

    std::optional<std::string> source = PathArgument(sourceDir);
    if (!source) return ResultSourceMissing;
    if (!IsFolder(*source)) return ResultSourceMissing;
    request.Source = *source;

    std::optional<std::string> destination = PathArgument(destDir);
    // A relative path would install below whatever folder is current and register paths that
    // name nothing from elsewhere.
    if (!destination || !IsFullPath(*destination)) return ResultChooseAnotherDest;
    request.Destination = WithoutTrailingSeparator(*destination);
    // Installing into the kit's own folder would put the installed files over the kit's.
    if (LiesWithin(request.Destination, request.Source)) return ResultChooseAnotherDest;
    return ResultOk;
}

}  // namespace qvinstall

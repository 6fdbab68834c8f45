// The engine's option set: the ticked components in catalogue order, then the extra option.
#include "SetupMsgs.h"
#include "Setupdialog.h"

namespace {

// Every option set receives it after the ticked components.
constexpr std::int32_t ExtraOption = 1011;

}  // namespace

void TSetupDialogFrm::BuildInstallOptions() {
    qvs_install_clear_options(&FInstallOptions);
    FServerChosen = false;
    for (const std::size_t i : TickedComponents(*ComponentList)) {
        const std::int32_t code = ComponentOptions[i];
        if (code == ServerOption) FServerChosen = true;
        const std::int32_t result = qvs_install_set_option(&FInstallOptions, code);
        if (result != 0) ShowInstallMessage(result);
    }
    const std::int32_t result = qvs_install_set_option(&FInstallOptions, ExtraOption);
    if (result != 0) ShowInstallMessage(result);
}

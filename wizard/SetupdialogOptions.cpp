// The engine's option set: the ticked components in catalogue order, then the extra option.
#include "Setupdialog.h"
#include "SetupMsgs.h"

namespace {

constexpr std::int32_t ServerCode = 1001;
constexpr std::int32_t ExtraCode = 1011;

}  // namespace

void TSetupDialogFrm::BuildInstallOptions() {
    qvs_install_clear_options(&FInstallOptions);
    FServerChosen = false;
    for (int i = 0; i < 7; ++i) {
        if (!ComponentList->Checked(i)) continue;
        const std::int32_t code = ComponentOptions[i];
        if (code == ServerCode) FServerChosen = true;
        const std::int32_t result = qvs_install_set_option(&FInstallOptions, code);
        if (result != 0) ShowInstallMessage(result);
    }
    const std::int32_t result = qvs_install_set_option(&FInstallOptions, ExtraCode);
    if (result != 0) ShowInstallMessage(result);
}

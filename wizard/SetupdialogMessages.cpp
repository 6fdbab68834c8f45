// Engine results shown to the person: the engine's own text, or ours for the codes we explain.
#include <string>

#include "InstallMessageText.h"
#include "Setupdialog.h"

namespace {

// Offers Cancel and Ignore; RunInstall goes on to install only on Ignore.
const char* const MissingDependencyText =
    "Setup has detected that you have chosen to install a component\n\r"
    "which depends on an unselected component.\n\r"
    "\n\r"
    "     - The example databases depend on the Quorvanta Server.\n\r"
    "\n\r"
    "     - The command-line tools, grahical tools, software development\n\r"
    "       support depend on the Quorvanta Client.\n\r"
    "\n\r"
    "     - The example programs depend on the Software development\n\r"
    "       support.\n\r"
    "\n\r"
    "Click Cancel to return to the components selection screen,\n\r"
    "or Ignore to continue installing with the selected options.";

// Offers only OK, so the answer is never Ignore and RunInstall does not install.
const char* const NoComponentsText =
    "Setup has detected that you have not chosen any components.\n\r"
    "\n\r"
    "If you do not wish to install any components at this time,\n\r"
    "click the Cancel button on the \"Quorvanta component selection\"\n\r"
    "dialog.\n\r"
    "\n\r"
    "Click OK to return to the components selection screen.";

}  // namespace

// The engine's text is fetched for every code, even though three of the codes show fixed text
// instead.
formlib::TModalResult TSetupDialogFrm::ShowInstallMessage(std::int32_t Code) {
    using formlib::MessageDlg;
    using formlib::TMsgDlgType;
    const std::string text = InstallMessageText(FInstallOptions, Code, nullptr);
    if (Code == ResultMissingDependency)
        return MessageDlg(MissingDependencyText, TMsgDlgType::mtWarning,
                          formlib::mbCancel | formlib::mbIgnore);
    // Retry is returned whatever is clicked. After an engine run this skips both the finishing
    // work and the termination, so the wizard returns to the component page, where another
    // destination can be chosen.
    if (Code == ResultChooseAnotherDest) {
        MessageDlg(text, TMsgDlgType::mtError, formlib::mbOK);
        return formlib::mrRetry;
    }
    if (Code == ResultNoComponents) return MessageDlg(NoComponentsText, TMsgDlgType::mtError, formlib::mbOK);
    // Negative codes are warnings that may be ignored to continue. Positive codes offer only OK,
    // which RunInstall treats as a stop, and after an engine run as the end of the program.
    if (Code < 0) return MessageDlg(text, TMsgDlgType::mtWarning, formlib::mbCancel | formlib::mbIgnore);
    return MessageDlg(text, TMsgDlgType::mtError, formlib::mbOK);
}

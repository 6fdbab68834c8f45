// "&Install" on the component page: the destination drive is tested, the option set built, the
// installation prechecked and executed, and a successful run ends with the finishing work.
#include <string>

#include "DrivePart.h"
#include "SetupDirBox.h"
#include "SetupMsgs.h"
#include "Setupdialog.h"

using formlib::TApplication;

namespace {

constexpr const char* RestartNotice =
    "Setup is unable to update one or more files because they are in use.\n\r"
    "These files will be updated the next time you reboot your computer.\n\r\n\r"
    "Note: The Quorvanta Vellard and the Quorvanta Server will NOT run\n\r"
    "until your computer is rebooted.\n\r\n\r"
    "Choose OK to continue.";

bool IsAnswer(formlib::TModalResult answer, formlib::TModalResult expected) {
    return (answer & 0xFFFF) == expected;
}

}  // namespace

bool ComponentsPageCheck() {
    TSetupDialogFrm& wizard = *SetupDialogFrm;
    std::string path = wizard.ComponentDestPath->Text();
    // An emptied path field leaves the last destination in FDestDir, and that is what gets installed
    // to, so that is the drive to test.
    if (path.empty()) path = wizard.FDestDir.get();
    if (!SetupDirFrm->CheckDriveType(DrivePart(path), true)) {
        wizard.FocusControl(wizard.ComponentDestPath);
        return false;
    }
    wizard.BuildInstallOptions();
    return wizard.RunInstall();
}

bool TSetupDialogFrm::RunInstall() {
    formlib::TModalResult answer = formlib::mrIgnore;
    const std::int32_t precheck = qvs_install_precheck(FInstallOptions, FSourceDir.get(), FDestDir.get());
    if (precheck != ResultOk) answer = ShowInstallMessage(precheck);
    Hide();

    bool result = false;
    if (IsAnswer(answer, formlib::mrIgnore)) {
        const std::int32_t code =
            qvs_install_execute(FInstallOptions, FSourceDir.get(), FDestDir.get(), InstallStatusCallback, 0,
                                InstallErrorCallback, 0, FUninstallInfo.get());
        // The engine writes at most 259 characters; whatever it did, the text stays terminated.
        FUninstallInfo[PathBufferSize - 1] = '\0';
        if (code == ResultEndProgram) TApplication::Current().Terminate();
        if (code != ResultOk) answer = ShowInstallMessage(code);

        if (IsAnswer(answer, formlib::mrIgnore)) {
            CreateShortcuts(FDestDir.get());
            CreateUninstallEntry();
            if (FRestartNeeded) {
                formlib::MessageDlg(RestartNotice, formlib::TMsgDlgType::mtInformation, formlib::mbOK);
            } else if (FServerChosen) {
                StartVellard();
            }
            result = true;
        } else if (!IsAnswer(answer, formlib::mrRetry)) {
            TApplication::Current().Terminate();
        }
    }

    Show();
    return result;
}

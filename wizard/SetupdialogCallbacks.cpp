// The two functions that the engine calls back while execute runs: problems become dialogs whose
// answers steer the engine, status reports drive the backdrop's progress panel.
#include "InstallMessageText.h"
#include "Setupdialog.h"
#include "Setupmain.h"

using formlib::TApplication;

namespace {

// Callbacks return into the engine's own frames: nothing may escape them.
template <class Body>
std::int32_t Guarded(std::int32_t fallback, Body body) {
    std::int32_t answer = fallback;
    TApplication::Current().HandleEvent([&] { answer = body(); });
    return answer;
}

}  // namespace

std::int32_t QVAPI InstallErrorCallback(std::int32_t Code, std::uint32_t, const char* Detail) {
    return Guarded(ErrorStop, [&]() -> std::int32_t {
        TSetupDialogFrm& wizard = *SetupDialogFrm;
        if (wizard.FCancelling) return ErrorStop;
        if (Code == ResultFileInUse || Code == ResultFileInUseRestart) {
            wizard.FRestartNeeded = true;
            return ErrorGoOn;
        }
        const std::string text = InstallMessageText(wizard.FInstallOptions, Code, Detail);
        const formlib::TModalResult answer =
            Code < 0 ? formlib::MessageDlg(text, formlib::TMsgDlgType::mtWarning,
                                           formlib::mbOK | formlib::mbCancel)
                     : formlib::MessageDlg(text, formlib::TMsgDlgType::mtError,
                                           formlib::mbCancel | formlib::mbRetry | formlib::mbIgnore);
        switch (answer & 0xFFFF) {
        case formlib::mrOk:
        case formlib::mrIgnore:
            return ErrorGoOn;
        case formlib::mrRetry:
            return ErrorRetry;
        default:  // Cancel, also when the end of the application closed the dialog
            wizard.FCancelRequested = true;
            return ErrorStop;
        }
    });
}

std::int32_t QVAPI InstallStatusCallback(std::int32_t Percent, std::uint32_t, const char* Text) {
    return Guarded(StatusGoOn, [&]() -> std::int32_t {
        TSetupDialogFrm& wizard = *SetupDialogFrm;
        TSetupMainFrm& backdrop = *SetupMainFrm;
        if (wizard.FCancelling) return StatusStop;
        if (wizard.FCancelRequested) {
            wizard.FCancelling = true;
            backdrop.PregressLbl->SetCaption("Cancelling...");
            return StatusStop;
        }
        if (Text != nullptr && Text[0] != '\0') backdrop.PregressLbl->SetCaption(Text);
        if (Percent >= 100) {
            backdrop.PregressPanel->Hide();
        } else {
            if (Percent != backdrop.PregressGauge->Progress()) backdrop.UpdateProgressPicture(Percent);
            // Keeps the panel's Cancel and the backdrop's close box usable while the engine works.
            TApplication::Current().ProcessMessages();
        }
        backdrop.PregressGauge->SetProgress(Percent);
        return StatusGoOn;
    });
}

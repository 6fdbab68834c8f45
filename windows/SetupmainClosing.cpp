#include <windows.h>

#include "SetupOKtoExit.h"
#include "Setupdialog.h"
#include "Setupmain.h"

using namespace formlib;

namespace {

// The wizard is a topmost window; while it is visible the confirmation is made topmost too, so
// that it opens above the wizard rather than beneath it, and is put back afterwards.
class TAboveWizard {
public:
    explicit TAboveWizard(HWND confirmation)
        : confirmation_(SetupDialogFrm != nullptr && SetupDialogFrm->Visible() ? confirmation : nullptr) {
        if (confirmation_) Place(HWND_TOPMOST);
    }
    ~TAboveWizard() {
        if (confirmation_) Place(HWND_NOTOPMOST);
    }
    TAboveWizard(const TAboveWizard&) = delete;
    TAboveWizard& operator=(const TAboveWizard&) = delete;

private:
    void Place(HWND after) {
        ::SetWindowPos(confirmation_, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    HWND confirmation_;
};

// True when the person chose "E&xit Setup"; every other answer counts as Resume.
bool ExitConfirmed() {
    const TAboveWizard above(SetupExit->Handle());
    return SetupExit->ShowModal() == mrOk;
}

}  // namespace

void TSetupMainFrm::FormCloseQuery(TObject*, bool& CanClose) {
    if (FFinished) {
        CanClose = true;
    } else if (SetupDialogFrm->FCancelling) {
        CanClose = true;
    } else if (ExitConfirmed()) {
        FExitConfirmed = true;
        SetupDialogFrm->FCancelRequested = true;
        CanClose = true;
    } else {
        CanClose = false;
    }
}

// The stop reaches the engine with the next status report; no window closes here.
void TSetupMainFrm::PregressCancelBtnClick(TObject*) {
    if (ExitConfirmed()) SetupDialogFrm->FCancelRequested = true;
}

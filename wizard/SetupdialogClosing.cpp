#include "Setupdialog.h"
#include "Setupmain.h"

using namespace formlib;

// Closing the backdrop asks the question; its answer decides whether the program ends.
void TSetupDialogFrm::CancelClick(TObject*) { SetupMainFrm->Close(); }

// The wizard has no caption buttons; it closes only once an exit was confirmed on the backdrop.
void TSetupDialogFrm::FormCloseQuery(TObject*, bool& CanClose) { CanClose = SetupMainFrm->FExitConfirmed; }

// Ends the program without a question; False keeps the navigation on the finish page meanwhile.
bool FinishPageCheck() {
    SetupMainFrm->FFinished = true;
    SetupMainFrm->Close();
    return false;
}

/*
 * Binds the exit confirmation's controls by name and sets its message when the form is created.
 */
#include "SetupOKtoExit.h"

TSetupExit* SetupExit = nullptr;

using namespace formlib;

void TSetupExit::Bind(TBinder& b, TSetupExit& f) {
    b.Field("Confirmlbl", f.Confirmlbl);
    b.Field("Resume", f.Resume);
    b.Field("exit", f.exit);
    b.Event("FormCreate", f, &TSetupExit::FormCreate);
}

void TSetupExit::FormCreate(TObject*) {
    // Each \n\r pair ends a line, so the doubled pair leaves a blank line between the two
    // paragraphs.
    Confirmlbl->SetCaption(
        "Setup is not complete.  To continue installing Quorvanta, click Resume.  To quit the setup "
        "program, click Exit Setup.\n\r\n\rIf you quit the setup program now, Quorvanta will not be "
        "installed.  You can run the setup program at a later time to install Quorvanta.");
}

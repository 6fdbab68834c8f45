/*
 * Ties the program's lifetime to one TSetupProgram object. Its constructor runs the start-up
 * steps, CreateForms and Run happen inside a try block, and the destructor undoes the start-up
 * whether the run ends normally or through an exception. Any exception becomes a fatal-error box
 * and exit code 1.
 */
#include "SetupProgram.h"

#include <exception>
#include <stdexcept>

#include "SetupDirBox.h"
#include "SetupMsgs.h"
#include "SetupOKtoExit.h"
#include "Setupdialog.h"
#include "Setupmain.h"

TSetupProgram::TSetupProgram() {
    application_.CreateHandle();
    LoadComponentCatalogue();
    InitPictureDepth();
    application_.Initialize();
    application_.SetTitle("Install Quorvanta");
}

TSetupProgram::~TSetupProgram() {
    application_.DestroyForms();
    // The globals must not outlive their forms: a later program in the same process starts empty.
    SetupDirFrm = nullptr;
    SetupExit = nullptr;
    SetupDialogFrm = nullptr;
    SetupMainFrm = nullptr;
    application_.Finalize();
    DonePictureDepth();
    FreeComponentCatalogue();
}

void TSetupProgram::CreateForms() {
    application_.CreateForm(SetupMainFrm);
    application_.CreateForm(SetupDialogFrm);
    application_.CreateForm(SetupExit);
    application_.CreateForm(SetupDirFrm);
}

void TSetupProgram::Run() { application_.Run(); }

int RunSetupProgram() {
    // Declared outside the try, so a throw from the start-up steps is not caught here. After
    // either catch returns, the destructor still runs.
    TSetupProgram program;
    try {
        program.CreateForms();
        program.Run();
    } catch (const std::exception& error) {
        formlib::ShowFatalException(error);
        return 1;
    } catch (...) {
        formlib::ShowFatalException(std::runtime_error("Unknown exception"));
        return 1;
    }
    return 0;
}

// The entry routine: the module start-up steps, the application with its four forms and its
// message loop, then shutdown in the reverse order.
#include <windows.h>

#include <exception>
#include <stdexcept>

#include "Formlib.h"
#include "SetupDirBox.h"
#include "SetupMsgs.h"
#include "SetupOKtoExit.h"
#include "Setupdialog.h"
#include "Setupmain.h"

namespace {

// Each form's creation handler may reach the forms created before it, so the order is fixed.
void RunApplication(formlib::TApplication& application) {
    application.Initialize();
    application.SetTitle("Install Quorvanta");
    application.CreateForm(SetupMainFrm);
    application.CreateForm(SetupDialogFrm);
    application.CreateForm(SetupExit);
    application.CreateForm(SetupDirFrm);
    application.Run();
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // The application object exists before any of the program's own modules start up.
    formlib::TApplication application;
    LoadComponentCatalogue();
    InitPictureDepth();

    int exitCode = 0;
    try {
        RunApplication(application);
    } catch (const std::exception& error) {
        formlib::ShowFatalException(error);
        exitCode = 1;
    } catch (...) {
        formlib::ShowFatalException(std::runtime_error("Unknown exception"));
        exitCode = 1;
    }

    application.DestroyForms();
    application.Finalize();
    DonePictureDepth();
    FreeComponentCatalogue();
    return exitCode;
}

// The program's start-up and shutdown in their fixed order, for the entry routine and for test
// programs that must reach the program's real state before (or without) its message loop.
#pragma once

#include "Formlib.h"

class TSetupProgram {
public:
    // The application's window, then the modules' start-up steps: the catalogue (whose failure box
    // needs that window as owner) and the picture depth; then the application is initialised, COM
    // with it, and gets its title.
    TSetupProgram();
    // Shutdown in the reverse order: the forms, COM, the picture depth, the catalogue.
    ~TSetupProgram();
    TSetupProgram(const TSetupProgram&) = delete;
    TSetupProgram& operator=(const TSetupProgram&) = delete;

    // The four forms in their order: each creation handler may reach the forms made before it.
    void CreateForms();
    // Shows the backdrop and runs the message loop until the application ends.
    void Run();
    formlib::TApplication& Application() { return application_; }

private:
    formlib::TApplication application_;
};

// The whole program: start-up, message loop, shutdown; the process's exit code.
int RunSetupProgram();

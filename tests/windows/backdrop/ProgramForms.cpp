#include "ProgramForms.h"

#include "SetupProgram.h"

formlib::TApplication& ProgramForms() {
    // Never shut down: the forms live as long as the test program.
    static TSetupProgram* program = [] {
        auto* started = new TSetupProgram();
        started->CreateForms();
        return started;
    }();
    return program->Application();
}

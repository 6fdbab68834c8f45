// The exit confirmation: "E&xit Setup" answers 1, everything else (Resume, Esc, the close box, a
// pending end of the application) answers 2.
#pragma once

#include "Formlib.h"

class TSetupExit : public formlib::TForm {
public:
    static const char* DefinitionName() { return "TSETUPEXIT"; }
    static void Bind(formlib::TBinder& b, TSetupExit& f);

    formlib::TLabel* Confirmlbl = nullptr;
    formlib::TButton* Resume = nullptr;
    formlib::TButton* exit = nullptr;

    void FormCreate(formlib::TObject* Sender);
};

extern TSetupExit* SetupExit;

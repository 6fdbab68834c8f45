// A wizard page descriptor: what goes with one page (captions, buttons, focus and the check that
// Next runs). The descriptors never change after construction and live until the process ends.
#pragma once

#include <string>

#include "Formlib.h"

// The check that Next runs on a page: True moves on, False keeps the page.
using TNextCheck = bool (*)();

class TSetupPage : public formlib::TObject {
public:
    static TSetupPage* CreateFull(const std::string& Caption, const std::string& BackCaption,
                                  bool BackVisible, TNextCheck NextCheck, const std::string& NextCaption,
                                  bool NextEnabled, const std::string& CancelCaption, bool CancelVisible,
                                  formlib::TWinControl* FocusControl, formlib::TTabSheet* Sheet);
    static TSetupPage* CreateStandard(const std::string& Caption, TNextCheck NextCheck,
                                      formlib::TTabSheet* Sheet);
    static TSetupPage* CreateFirst(const std::string& Caption, TNextCheck NextCheck,
                                   formlib::TTabSheet* Sheet);

    std::string FCaption;
    std::string FBackCaption;
    bool FBackVisible = false;
    TNextCheck FNextCheck = nullptr;
    std::string FNextCaption;
    bool FNextEnabled = false;
    std::string FCancelCaption;
    bool FCancelVisible = false;
    formlib::TWinControl* FFocusControl = nullptr;
    formlib::TTabSheet* FSheet = nullptr;
};

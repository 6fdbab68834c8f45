// The page descriptors: plain data that ShowPage applies to the wizard.
#include "SetupPage.h"

// Builds a new descriptor on the heap and hands ownership to the caller. Each argument is stored
// as given; no caption, Sheet or NextCheck is checked, including for null.
TSetupPage* TSetupPage::CreateFull(const std::string& Caption, const std::string& BackCaption,
                                   bool BackVisible, TNextCheck NextCheck, const std::string& NextCaption,
                                   bool NextEnabled, const std::string& CancelCaption, bool CancelVisible,
                                   formlib::TWinControl* FocusControl, formlib::TTabSheet* Sheet) {
    auto* page = new TSetupPage;
    page->FCaption = Caption;
    page->FBackCaption = BackCaption;
    page->FBackVisible = BackVisible;
    page->FNextCheck = NextCheck;
    page->FNextCaption = NextCaption;
    page->FNextEnabled = NextEnabled;
    page->FCancelCaption = CancelCaption;
    page->FCancelVisible = CancelVisible;
    page->FFocusControl = FocusControl;
    page->FSheet = Sheet;
    return page;
}

TSetupPage* TSetupPage::CreateStandard(const std::string& Caption, TNextCheck NextCheck,
                                       formlib::TTabSheet* Sheet) {
    // Back is shown, Next is enabled and Cancel is shown, and FocusControl is left null.
    return CreateFull(Caption, "< &Back", true, NextCheck, "&Next >", true, "Cancel", true, nullptr, Sheet);
}

TSetupPage* TSetupPage::CreateFirst(const std::string& Caption, TNextCheck NextCheck,
                                    formlib::TTabSheet* Sheet) {
    // Same as CreateStandard except that Back is hidden.
    return CreateFull(Caption, "< &Back", false, NextCheck, "&Next >", true, "Cancel", true, nullptr, Sheet);
}

// Navigation: the page table walked by Back and Next, each page applied by ShowPage.
#include "Setupdialog.h"

bool InfoPageCheck() { return true; }

bool LicensePageCheck() { return true; }

void TSetupDialogFrm::ShowPage(std::int32_t Index) {
    const TSetupPage& page = *SetupPages.at(static_cast<std::size_t>(Index));
    SetCaption(page.FCaption);
    Back->SetCaption(page.FBackCaption);
    Back->SetVisible(page.FBackVisible);
    next->SetCaption(page.FNextCaption);
    next->SetEnabled(page.FNextEnabled);
    Cancel->SetCaption(page.FCancelCaption);
    Cancel->SetVisible(page.FCancelVisible);
    // The control's own state is tested: the caller has already made its sheet the active one.
    formlib::TWinControl* focus = page.FFocusControl;
    if (Visible() && focus != nullptr && focus->Visible() && focus->Enabled()) FocusControl(focus);
}

void TSetupDialogFrm::BackClick(formlib::TObject*) {
    if (FCurrentPage == 0) return;
    --FCurrentPage;
    SetupPageControl->SetActivePage(SetupPages.at(static_cast<std::size_t>(FCurrentPage))->FSheet);
    ShowPage(FCurrentPage);
}

void TSetupDialogFrm::NextClick(formlib::TObject*) {
    if (!SetupPages.at(static_cast<std::size_t>(FCurrentPage))->FNextCheck()) return;
    if (static_cast<std::size_t>(FCurrentPage) + 1 >= SetupPages.size()) return;
    ++FCurrentPage;
    SetupPageControl->SetActivePage(SetupPages.at(static_cast<std::size_t>(FCurrentPage))->FSheet);
    ShowPage(FCurrentPage);
}

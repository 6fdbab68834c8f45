// Walking the pages with the real Back and Next buttons: captions, visibility, enabling and focus.
#include <gtest/gtest.h>

#include <string>

#include "UiTest.h"
#include "WizardBed.h"
#include "WizardDriver.h"

namespace {

using namespace wizardtest;

// Each row gives the wizard caption and the Back, Next and Cancel state that ExpectPage checks for
// one page. Back's caption is the same on every page, so the row has no field for it.
struct TPageView {
    const char* Caption;
    bool BackVisible;
    const char* NextCaption;
    const char* CancelCaption;
    bool CancelVisible;
};

// Row i describes page i, for pages 0 to 4; the licence page relabels Next and Cancel as Yes and
// No, and the finish page hides both Back and Cancel.
const TPageView Pages[] = {
    {"Quorvanta Server setup", false, "&Next >", "Cancel", true},
    {"Important installation information", true, "&Next >", "Cancel", true},
    {"Software License Agreement", true, "Yes", "No", true},
    {"Quorvanta component selection", true, "&Install", "Cancel", true},
    {"Quorvanta Server setup complete", false, "&Finish", "Cancel", false},
};

// Reads the real windows' text, visibility and enabling rather than the form's properties, so it
// checks what is actually on screen. page must be 0 to 4, since Pages is indexed without a check.
// Next must be visible and enabled on every page.
void ExpectPage(TSetupDialogFrm& w, int page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const TPageView& view = Pages[page];
    EXPECT_EQ(page, w.FCurrentPage);
    EXPECT_EQ(SheetOf(w, page), w.SetupPageControl->ActivePage());
    EXPECT_TRUE(IsWindowVisible(SheetOf(w, page)->Handle()));
    EXPECT_EQ(view.Caption, WindowText(w.Handle()));
    EXPECT_EQ("< &Back", WindowText(w.Back->Handle()));
    // IsWindowVisible returns a BOOL, so it is turned into a bool before being compared with the
    // row's flag.
    EXPECT_EQ(view.BackVisible, IsWindowVisible(w.Back->Handle()) != FALSE);
    EXPECT_EQ(view.NextCaption, WindowText(w.next->Handle()));
    EXPECT_TRUE(IsWindowVisible(w.next->Handle()));
    EXPECT_TRUE(IsWindowEnabled(w.next->Handle()));
    EXPECT_EQ(view.CancelCaption, WindowText(w.Cancel->Handle()));
    EXPECT_EQ(view.CancelVisible, IsWindowVisible(w.Cancel->Handle()) != FALSE);
}

// 120 CRLF-ended clauses, long enough that the licence memo must scroll, so Page Down has
// somewhere to go.
std::string LongLicence() {
    std::string text;
    for (int i = 1; i <= 120; ++i) text += "Clause " + std::to_string(i) + " of the agreement.\r\n";
    return text;
}

class WizardNavigation : public testing::Test {
protected:
    // Every test starts from a new wizard that is shown on its welcome page.
    void SetUp() override {
        TWizardSetup setup;
        setup.LicenseTxt = LongLicence();
        w = &CreateWizard(setup);
        ShowWizard(*w);
    }
    TSetupDialogFrm* w = nullptr;
};

// Three Next clicks go to pages 1, 2 and 3; three Back clicks then return through 2 and 1 to 0.
TEST_F(WizardNavigation, WalksForwardToTheComponentPageAndBackShowingEachPageAsItsDescriptorSays) {
    ExpectPage(*w, 0);
    SaveScreenshot(*w, "page0-welcome");
    for (int page = 1; page <= 3; ++page) {
        ClickButton(*w->next);
        ExpectPage(*w, page);
    }
    for (int page = 2; page >= 0; --page) {
        ClickButton(*w->Back);
        ExpectPage(*w, page);
    }
}

TEST_F(WizardNavigation, BackOnTheWelcomePageChangesNothing) {
    // Calls the handler directly, because Back is hidden on page 0 and ClickButton would refuse to
    // click it.
    w->BackClick(nullptr);
    ExpectPage(*w, 0);
}

TEST_F(WizardNavigation, NotesPageMovesNoFocus) {
    ClickButton(*w->next);
    // The click left the focus on Next; showing the page did not move it.
    EXPECT_EQ(w->next->Handle(), GetFocus());
    SaveScreenshot(*w, "page1-notes");
}

TEST_F(WizardNavigation, LicencePagePutsTheFocusInTheAgreementWherePageDownScrolls) {
    WalkTo(*w, 2);
    ExpectPage(*w, 2);
    ASSERT_EQ(w->LicenseTxtMemo->Handle(), GetFocus());
    EXPECT_EQ(w->LicenseTxtMemo, w->ActiveControl());
    SaveScreenshot(*w, "page2-licence");
    // The memo's first visible line index before Page Down; a larger index afterwards shows that
    // the key reached the memo and scrolled it.
    const LRESULT before = SendMessageA(w->LicenseTxtMemo->Handle(), EM_GETFIRSTVISIBLELINE, 0, 0);
    uitest::PressKey(VK_NEXT);
    EXPECT_GT(SendMessageA(w->LicenseTxtMemo->Handle(), EM_GETFIRSTVISIBLELINE, 0, 0), before);

    // "Yes" always moves on; back from the component page "Yes" is enabled again.
    ClickButton(*w->next);
    ExpectPage(*w, 3);
    // Clicking the box of each of the seven lines unticks every component, which they all start
    // ticked, and that disables Next; Back still works from here.
    for (int i = 0; i < 7; ++i) ClickListBox(*w, i);
    EXPECT_FALSE(IsWindowEnabled(w->next->Handle()));
    ClickButton(*w->Back);
    ExpectPage(*w, 2);
    ClickButton(*w->Back);
    ExpectPage(*w, 1);
}

TEST_F(WizardNavigation, ComponentPageWithNothingTickedDisablesNextOnceTheListHasTheFocus) {
    WalkTo(*w, 3);
    EXPECT_EQ(w->ComponentList->Handle(), GetFocus());
    // Unticks everything, then leaves the page and comes back, so the check covers the page's own
    // set-up when the list gets the focus again.
    for (int i = 0; i < 7; ++i) ClickListBox(*w, i);
    ClickButton(*w->Back);
    ClickButton(*w->next);
    EXPECT_EQ(3, w->FCurrentPage);
    EXPECT_EQ(w->ComponentList->Handle(), GetFocus());
    EXPECT_FALSE(IsWindowEnabled(w->next->Handle()));
    EXPECT_EQ("&Install", WindowText(w->next->Handle()));
}

TEST_F(WizardNavigation, FinishPageShowsOnlyFinishWithTheFocus) {
    WalkTo(*w, 3);
    // As the install run leaves it after a successful installation.
    PutOnPage(*w, 4);
    // The page is set directly rather than by a click, so the test runs Pump itself before
    // checking, as ClickButton does after a click.
    Pump();
    ExpectPage(*w, 4);
    EXPECT_EQ(w->next->Handle(), GetFocus());
    SaveScreenshot(*w, "page4-finish");
}

}  // namespace

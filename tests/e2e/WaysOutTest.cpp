// Every way out before the end: the wizard's Cancel on each page (licence "No" included) and the
// backdrop's close box, each first resumed and then left; and Cancel on the progress panel while a
// large installation runs.
#include "E2eFixture.h"

namespace e2e {
namespace {

// The fixture adds nothing; its helpers (CopyKit, FreshFolder, LargeKitFolder and the file
// helpers) come from E2eTest.
class WaysOutTest : public E2eTest {};

// Each row describes one page to leave from, how many Next presses reach it, and what its cancel
// button reads.
struct TPageWayOut {
    int pages;               // Next presses from the welcome page
    const char* caption;     // the page left from
    const char* cancelText;  // the caption of its Cancel button
};

// Each row's page count equals its index. The licence page's cancel button reads "No", yet it
// carries the control name "Cancel" and leads to the same question.
const TPageWayOut kPages[] = {
    {0, kWelcomeCaption, "Cancel"},
    {1, kNotesCaption, "Cancel"},
    {2, kLicenceCaption, "No"},
    {3, kComponentsCaption, "Cancel"},
};

// Every row starts a fresh session from the same copy of the kit; the session is destroyed at the
// end of the iteration, which kills setup if it is still running.
TEST_F(WaysOutTest, CancelOnEveryPageAsksResumeStaysAndExitEnds) {
    std::string kit = CopyKit("ways-out");
    for (const TPageWayOut& page : kPages) {
        SCOPED_TRACE(page.caption);
        TSetupSession setup(kit);
        ASSERT_TRUE(setup.WaitForPage(kWelcomeCaption, 90000));
        // The Next presses are sent without waiting for each intermediate page; each Press only
        // settles the control it clicked.
        for (int i = 0; i < page.pages; ++i) setup.Press("next");
        ASSERT_TRUE(setup.WaitForPage(page.caption));
        EXPECT_EQ(WindowText(setup.Control("Cancel")), page.cancelText);

        setup.Press("Cancel");
        HWND question = WaitForForm(setup.Id(), "TSetupExit");
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(WindowText(question), "Exit Setup");
        // The expected text is the label's text exactly, including the "\n\r\n\r" pairs between
        // its paragraphs.
        EXPECT_EQ(
            WindowText(FindControl(question, "Confirmlbl")),
            "Setup is not complete.  To continue installing Quorvanta, click Resume.  To quit the setup "
            "program, click Exit Setup.\n\r\n\rIf you quit the setup program now, Quorvanta will not be "
            "installed.  You can run the setup program at a later time to install Quorvanta.");
        // Resume must bring back the same page with the process still alive before the same row
        // leaves for good.
        ASSERT_TRUE(setup.AnswerExitQuestion("Resume"));
        ASSERT_TRUE(setup.WaitForPage(page.caption));
        EXPECT_TRUE(setup.Process().Running());

        // Leaving through the exit question ends setup with exit code 0.
        EXPECT_EQ(setup.CancelAndExit(), 0);
    }
    // After all four rows have been left, no uninstall entry may exist.
    EXPECT_FALSE(UninstallValue("DisplayName").has_value());
}

TEST_F(WaysOutTest, TheBackdropsCloseBoxAsksTheSameQuestion) {
    std::string kit = CopyKit("close-box");
    TSetupSession setup(kit);
    ASSERT_TRUE(setup.WaitForPage(kWelcomeCaption, 90000));
    setup.Press("next");
    ASSERT_TRUE(setup.WaitForPage(kNotesCaption));

    // Backdrop() looks the window up anew, so each close-box press goes to the backdrop as it
    // stands at that moment.
    PostCloseBox(setup.Backdrop());
    ASSERT_TRUE(setup.AnswerExitQuestion("Resume"));
    ASSERT_TRUE(setup.WaitForPage(kNotesCaption));
    EXPECT_TRUE(Visible(setup.Backdrop()));

    PostCloseBox(setup.Backdrop());
    ASSERT_TRUE(setup.AnswerExitQuestion("exit"));
    EXPECT_EQ(setup.WaitForExit(), 0);
}

// The large kit keeps the progress panel up long enough for the cancel to land while files are
// still being installed.
TEST_F(WaysOutTest, CancelOnTheProgressPanelStopsTheEngineAndLeavesTheDestinationAsItWas) {
    std::string destination = FreshFolder("cancel-dest");
    // A file that was already in the destination must survive the cancel unchanged.
    WriteFile(destination + "\\keep.txt", "here before");
    TSetupSession setup(LargeKitFolder());
    ASSERT_TRUE(setup.GoToComponents());
    SetDestination(setup, destination);
    setup.Press("next");

    HWND backdrop = setup.Backdrop();
    HWND panel = FindControl(backdrop, "PregressPanel");
    ASSERT_TRUE(WaitUntil([&] { return Visible(panel); }, 60000)) << "the progress panel did not show";
    // While the progress panel shows, the wizard window must already be gone.
    EXPECT_EQ(FindForm(setup.Id(), "TSetupDialogFrm"), nullptr);
    HWND gauge = FindControl(backdrop, "PregressGauge");
    EXPECT_TRUE(Visible(gauge));
    PostClick(FindControl(backdrop, "PregressCancelBtn"));
    ASSERT_TRUE(setup.AnswerExitQuestion("exit"));
    // The engine is given up to 120 s to stop after the exit answer.
    EXPECT_EQ(setup.WaitForExit(120000), 0);

    // The destination must hold only the file that was there before, with the same content, and
    // the install must leave no uninstall entry, a service state of 0 and no Start-menu folder.
    EXPECT_EQ(FilesBelow(destination), std::vector<std::string>{"keep.txt"});
    EXPECT_EQ(ReadFile(destination + "\\keep.txt"), "here before");
    EXPECT_FALSE(UninstallValue("DisplayName").has_value());
    EXPECT_EQ(VellardState(), 0u);
    EXPECT_FALSE(Exists(ProductMenuFolder()));
}

}  // namespace
}  // namespace e2e

// A kit with a part missing: the licence text, a component's payload, the uninstaller.
#include "E2eFixture.h"

namespace e2e {
namespace {

class DamagedKitTest : public E2eTest {};

// A system message box of the process with this caption, once it shows.
HWND WaitForMessageBox(DWORD processId, const std::string& caption, DWORD timeoutMs) {
    // The predicate stores each lookup, so found holds the window when the wait succeeds and stays
    // nullptr on timeout.
    HWND found = nullptr;
    WaitUntil([&] { return (found = uitest::FindTopWindow(processId, caption, false)) != nullptr; },
              timeoutMs);
    return found;
}

TEST_F(DamagedKitTest, AMissingLicenceShowsTheNoticeInItsPlace) {
    std::string kit = CopyKit("no-licence");
    DeleteFileA((kit + "\\license.txt").c_str());
    TSetupSession setup(kit);
    ASSERT_TRUE(setup.WaitForPage(kWelcomeCaption, 90000));
    setup.Press("next");
    ASSERT_TRUE(setup.WaitForPage(kNotesCaption));
    std::string notes = ReadFile(kit + "\\install.txt");
    // Guards the substr below, where a size minus 2 would wrap for a file shorter than two bytes.
    ASSERT_GE(notes.size(), 2u);
    // The memo shows the file without its last two bytes: a 6-byte file "A\r\nB\r\n" compares with
    // "A\r\nB".
    EXPECT_EQ(WindowText(setup.Control("InstallTxtMemo")), notes.substr(0, notes.size() - 2));  // its lines
    setup.Press("next");
    ASSERT_TRUE(setup.WaitForPage(kLicenceCaption));
    EXPECT_EQ(WindowText(setup.Control("LicenseTxtMemo")), "Could not find License.txt file");

    EXPECT_EQ(setup.CancelAndExit(), 0);
}

TEST_F(DamagedKitTest, AMissingPayloadAtStartUpIsTheCataloguesFailureAndTheProgramEnds) {
    std::string kit = CopyKit("no-payload-at-start");
    // Payload 1002 is gone before start-up sizes the components, so the program fails at start and
    // shows a system message box instead of the wizard.
    RemoveTree(kit + "\\payload\\1002");
    TSetupSession setup(kit);
    HWND failure = WaitForMessageBox(setup.Id(), "SetupMsgs module init failed", 90000);
    ASSERT_NE(failure, nullptr);
    // The message box's text sits in its static control with id 0xFFFF.
    EXPECT_EQ(WindowText(GetDlgItem(failure, 0xFFFF)), "qvs_install_get_info (opsize) failed");
    // Posted rather than sent, so the test thread does not wait on the other process's modal loop.
    PostMessageA(failure, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(setup.WaitForExit(), 0);
}

TEST_F(DamagedKitTest, AMissingPayloadIsReportedAtPrecheckAndThePageStays) {
    std::string kit = CopyKit("no-payload");
    std::string destination = FreshFolder("no-payload-dest");
    TSetupSession setup(kit);
    ASSERT_TRUE(setup.GoToComponents());
    // Gone after the start-up has sized the components.
    RemoveTree(kit + "\\payload\\1002");
    SetDestination(setup, destination);
    setup.Press("next");

    TDialogSeen message = setup.AnswerDialog("OK", 60000);
    EXPECT_EQ(message.type, 2);
    EXPECT_EQ(message.text,
              "The installation files of a chosen component are missing from the source folder.");
    EXPECT_EQ(message.buttons, std::vector<std::string>{"OK"});
    ASSERT_TRUE(setup.WaitForPage(kComponentsCaption));
    // Precheck stops the run before any file reaches the destination or the uninstall entry is
    // written.
    EXPECT_EQ(FilesBelow(destination), std::vector<std::string>{});
    EXPECT_FALSE(UninstallValue("DisplayName").has_value());

    EXPECT_EQ(setup.CancelAndExit(), 0);
}

TEST_F(DamagedKitTest, AMissingUninstallerIsReportedAndTheRunStillFinishes) {
    std::string kit = CopyKit("no-uninstaller");
    // Only the uninstaller is removed and the payload stays whole, so every other step of the run
    // completes.
    DeleteFileA((kit + "\\qvuninst.exe").c_str());
    std::string destination = FreshFolder("no-uninstaller-dest");
    TSetupSession setup(kit);
    ASSERT_TRUE(setup.GoToComponents());
    SetDestination(setup, destination);
    setup.Press("next");

    TDialogSeen message = setup.AnswerDialog("OK", 120000);
    EXPECT_EQ(message.type, 2);
    EXPECT_EQ(message.caption, "Error");
    EXPECT_EQ(message.text, "Setup was unable to create the uninstall entry.\n\r\n\rClick OK to continue.");
    EXPECT_EQ(message.buttons, std::vector<std::string>{"OK"});
    ASSERT_TRUE(setup.WaitForPage(kFinishCaption));
    // Neither the uninstaller nor its entry appears, yet the service starts and every payload file
    // arrives.
    EXPECT_FALSE(Exists(destination + "\\qvuninst.exe"));
    EXPECT_FALSE(UninstallValue("DisplayName").has_value());
    EXPECT_TRUE(WaitForVellardState(SERVICE_RUNNING, 20000));
    EXPECT_EQ(PayloadDifferences(kit, kAllPayloads, destination), std::vector<std::string>{});

    // On the finish page, next ends the program with exit code 0.
    setup.Press("next");
    EXPECT_EQ(setup.WaitForExit(), 0);
}

}  // namespace
}  // namespace e2e

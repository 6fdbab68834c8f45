// The installations a person makes: the main road with every component, a second one over it, the
// client alone, a destination with blanks, and a CD-ROM destination that is refused.
#include <map>

#include "E2eFixture.h"

namespace e2e {
namespace {

struct TExpectedShortcut {
    const char* file;    // below the product's Start-menu folder
    const char* target;  // with %s for the destination; no %s: as it stands
};

const TExpectedShortcut kServerShortcuts[] = {
    {"Quorvanta Server Manager.lnk", "qvmgr.cpl"},
    {"Release Notes.lnk", "%s\\ReleaseNotes.pdf"},
    {"License Agreement.lnk", "%s\\LICENSE.TXT"},
};
const TExpectedShortcut kClientShortcuts[] = {
    {"Release Notes.lnk", "%s\\ReleaseNotes.pdf"},
    {"License Agreement.lnk", "%s\\LICENSE.TXT"},
    {"Documentation\\Quorvanta Glossary.lnk", "%s\\bin\\qvgloss.hlp"},
    {"Documentation\\Quorvanta Help.lnk", "%s\\bin\\qv32.hlp"},
    {"Documentation\\SQL Reference Help.lnk", "%s\\bin\\SqlRef.hlp"},
    {"Documentation\\Performance Help.lnk", "%s\\bin\\perform.hlp"},
};
const TExpectedShortcut kToolShortcuts[] = {{"QVConsole.lnk", "%s\\Bin\\QVConsole.exe"}};

// Replaces only the first %s: "%s\LICENSE.TXT" with "C:\d" gives "C:\d\LICENSE.TXT"; a format
// without %s comes back unchanged.
std::string Expand(const char* format, const std::string& destination) {
    std::string text = format;
    std::size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, destination);
    return text;
}

// Checks each shortcut's target and working directory, and that no other shortcut file exists.
template <std::size_t... N>
void ExpectShortcuts(const std::string& destination, const TExpectedShortcut (&... groups)[N]) {
    // The map is keyed by file, so a file named in two groups is expected once. The server and
    // client groups both hold Release Notes and License Agreement, so the three full groups of 3,
    // 6 and 1 entries give 8 files, not 10.
    std::map<std::string, std::string> expected;
    (..., [&] {
        for (const TExpectedShortcut& shortcut : groups)
            expected[shortcut.file] = Expand(shortcut.target, destination);
    }());
    // Equal counts, together with each expected file being found, show that no extra shortcut file
    // is present.
    EXPECT_EQ(FilesBelow(ProductMenuFolder()).size(), expected.size());
    for (const auto& [file, target] : expected) {
        std::optional<TShortcut> shortcut = ReadShortcut(ProductMenuFolder() + "\\" + file);
        ASSERT_TRUE(shortcut.has_value()) << file;
        // Among the tables, only qvmgr.cpl takes this branch, where it is checked as a substring
        // of the resolved target.
        if (std::string(target).find('\\') == std::string::npos) {
            // A target without a folder is kept as the shell link resolves it.
            EXPECT_NE(shortcut->target.find(target), std::string::npos) << file << ": " << shortcut->target;
        } else {
            EXPECT_EQ(shortcut->target, target) << file;
        }
        // Every shortcut, the QVConsole one included, must start in destination\bin.
        EXPECT_EQ(shortcut->workingDirectory, destination + "\\bin") << file;
        EXPECT_EQ(shortcut->arguments, "") << file;
    }
}

// On the component page: sets the destination, presses Install and waits for the finish page.
void InstallFromComponents(TSetupSession& setup, const std::string& destination) {
    SetDestination(setup, destination);
    setup.Press("next");
    // An ASSERT here returns only from this function; callers wrap it in ASSERT_NO_FATAL_FAILURE
    // so that the test stops as well.
    ASSERT_TRUE(setup.WaitForPage(kFinishCaption, 120000)) << "stopped at \"" << setup.PageCaption() << "\"";
}

// Walks to the component page and installs from there.
void InstallTo(TSetupSession& setup, const std::string& destination) {
    ASSERT_TRUE(setup.GoToComponents()) << "stopped at \"" << setup.PageCaption() << "\"";
    InstallFromComponents(setup, destination);
}

// The finish page is recognised by its &Finish button with Back and Cancel hidden; pressing it
// must end the process with code 0.
void Finish(TSetupSession& setup) {
    EXPECT_EQ(WindowText(setup.Control("next")), "&Finish");
    EXPECT_FALSE(Visible(setup.Control("Back")));
    EXPECT_FALSE(Visible(setup.Control("Cancel")));
    setup.Press("next");
    EXPECT_EQ(setup.WaitForExit(), 0);
}

class MainRoadTest : public E2eTest {};

TEST_F(MainRoadTest, EveryComponentInstallsAndTheUninstallerRemovesThemAgain) {
    std::string kit = CopyKit("main-road");
    // The Quorvanta subfolder does not exist yet, so setup must create the destination itself.
    std::string destination = FreshFolder("main-road-dest") + "\\Quorvanta";
    TSetupSession setup(kit);

    ASSERT_TRUE(setup.GoToComponents()) << "stopped at \"" << setup.PageCaption() << "\"";
    HWND list = setup.Control("ComponentList");
    EXPECT_EQ(ListItems(list),
              (std::vector<std::string>{"Quorvanta Server", "Quorvanta Client", "Command-line tools",
                                        "Graphical tools", "Software development support", "Example programs",
                                        "Example databases"}));
    // All seven components start ticked.
    EXPECT_EQ(ListTicks(list), std::vector<bool>(7, true));
    EXPECT_EQ(WindowText(setup.Control("next")), "&Install");
    ASSERT_NO_FATAL_FAILURE(InstallFromComponents(setup, destination));
    Finish(setup);

    EXPECT_EQ(PayloadDifferences(kit, kAllPayloads, destination), std::vector<std::string>{});
    ExpectShortcuts(destination, kServerShortcuts, kClientShortcuts, kToolShortcuts);
    EXPECT_EQ(UninstallValue("DisplayName"), "Quorvanta");
    EXPECT_EQ(ReadFile(destination + "\\qvuninst.exe"), ReadFile(kit + "\\qvuninst.exe"));
    std::optional<std::string> command = UninstallValue("UninstallString");
    ASSERT_TRUE(command.has_value());
    // The command must begin with the quoted uninstaller path followed by the opening quote of its
    // argument, and end with a closing quote.
    std::string program = "\"" + destination + "\\qvuninst.exe\" \"";
    EXPECT_EQ(command->substr(0, program.size()), program);
    EXPECT_EQ(command->back(), '"');
    EXPECT_TRUE(WaitForVellardState(SERVICE_RUNNING, 20000)) << "state " << VellardState();

    // Runs the stored uninstall command; afterwards the service state reads 0, and the entry, the
    // menu folder and the files are gone.
    EXPECT_EQ(RunCommand(*command, 60000), 0);
    EXPECT_EQ(VellardState(), 0u);
    EXPECT_FALSE(UninstallValue("UninstallString").has_value());
    EXPECT_FALSE(Exists(ProductMenuFolder()));
    EXPECT_FALSE(Exists(destination + "\\bin\\qvserver.exe"));
    EXPECT_FALSE(Exists(destination + "\\ReleaseNotes.pdf"));
}

TEST_F(MainRoadTest, ASecondInstallationOverTheFirstSucceedsAgain) {
    std::string kit = CopyKit("second");
    std::string destination = FreshFolder("second-dest");
    // Each run is a separate setup process into the same destination, so the second run installs
    // over the first.
    for (int run = 0; run < 2; ++run) {
        TSetupSession setup(kit);
        ASSERT_NO_FATAL_FAILURE(InstallTo(setup, destination));
        EXPECT_TRUE(WaitForVellardState(SERVICE_RUNNING, 20000)) << "run " << run;
        Finish(setup);
    }
    EXPECT_EQ(PayloadDifferences(kit, kAllPayloads, destination), std::vector<std::string>{});
    ExpectShortcuts(destination, kServerShortcuts, kClientShortcuts, kToolShortcuts);
    EXPECT_EQ(UninstallValue("DisplayName"), "Quorvanta");
}

TEST_F(MainRoadTest, TheClientAloneGetsItsFilesAndShortcutsAndNoVellard) {
    std::string kit = CopyKit("client");
    std::string destination = FreshFolder("client-dest");
    TSetupSession setup(kit);
    ASSERT_TRUE(setup.GoToComponents()) << "stopped at \"" << setup.PageCaption() << "\"";
    HWND list = setup.Control("ComponentList");
    for (int line : {0, 2, 3, 4, 5, 6}) ClickTick(list, line);
    EXPECT_EQ(ListTicks(list), (std::vector<bool>{false, true, false, false, false, false, false}));
    ASSERT_NO_FATAL_FAILURE(InstallFromComponents(setup, destination));
    Finish(setup);

    // 1011 comes with every installation and 1002 with the client; no server or tool file may
    // appear.
    EXPECT_EQ(PayloadDifferences(kit, {1011, 1002}, destination), std::vector<std::string>{});
    EXPECT_FALSE(Exists(destination + "\\bin\\qvserver.exe"));
    EXPECT_FALSE(Exists(destination + "\\Bin\\QVConsole.exe"));
    ExpectShortcuts(destination, kClientShortcuts);
    // Without the server, the Vellard state reads 0.
    EXPECT_EQ(VellardState(), 0u);
    EXPECT_EQ(UninstallValue("DisplayName"), "Quorvanta");
}

TEST_F(MainRoadTest, ADestinationWithBlanksInstallsAndIsQuotedInTheUninstallCommand) {
    std::string kit = CopyKit("blanks");
    // Puts blanks in both the scratch folder name and the subfolder name.
    std::string destination = FreshFolder("blanks dest") + "\\Quorvanta Server Files";
    TSetupSession setup(kit);
    ASSERT_NO_FATAL_FAILURE(InstallTo(setup, destination));
    Finish(setup);

    EXPECT_EQ(PayloadDifferences(kit, kAllPayloads, destination), std::vector<std::string>{});
    ExpectShortcuts(destination, kServerShortcuts, kClientShortcuts, kToolShortcuts);
    std::optional<std::string> command = UninstallValue("UninstallString");
    ASSERT_TRUE(command.has_value());
    // rfind from position 0 is a prefix test: it returns 0 only when the command starts with the
    // quoted uninstaller path.
    EXPECT_EQ(command->rfind("\"" + destination + "\\qvuninst.exe\" \"", 0), 0u) << *command;
    EXPECT_EQ(RunCommand(*command, 60000), 0);
    EXPECT_FALSE(Exists(destination + "\\bin\\qvclient.dll"));
}

TEST_F(MainRoadTest, ACdRomDestinationIsRefusedAndThePageStays) {
    std::string kit = CopyKit("cdrom");
    TSetupSession setup(kit);
    ASSERT_TRUE(setup.GoToComponents()) << "stopped at \"" << setup.PageCaption() << "\"";
    // The expected refusal means D: is a CD-ROM drive on the machine running the tests.
    SetDestination(setup, "D:\\Quorvanta");
    setup.Press("next");
    TDialogSeen refusal = setup.AnswerDialog("OK");
    EXPECT_EQ(refusal.type, 2);
    EXPECT_EQ(refusal.caption, "Error");
    EXPECT_EQ(refusal.text, "Installing to a CDROM device is not supported.");
    EXPECT_EQ(refusal.buttons, std::vector<std::string>{"OK"});
    ASSERT_TRUE(setup.WaitForPage(kComponentsCaption));
    // After the refusal, focus goes back to the path field, which keeps the refused text.
    EXPECT_EQ(FocusOf(setup), setup.Control("ComponentDestPath"));
    EXPECT_EQ(WindowText(setup.Control("ComponentDestPath")), "D:\\Quorvanta");
    EXPECT_FALSE(UninstallValue("DisplayName").has_value());

    EXPECT_EQ(setup.CancelAndExit(), 0);
}

}  // namespace
}  // namespace e2e

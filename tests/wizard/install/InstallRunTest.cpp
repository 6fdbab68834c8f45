// "&Install" on the component page: the result codes of precheck and execute with the person's
// answers, where the wizard comes back, when the program ends, when the finishing work runs; the
// option set's order; the drive check before anything reaches the engine.
#include <windows.h>

#include "InstallCodeCases.h"
#include "InstallFixture.h"
#include "SetupMsgs.h"
#include "Setupdialog.h"
#include "Setupmain.h"

namespace installtest {
namespace {

using namespace qvsupport;

// Each answer kind becomes a one-element answer list; None falls out of the switch to an empty
// list, for the cases where no dialog is meant to open and the helper then has nothing to press.
std::vector<TAnswer> AnswersOf(const TInstallCodeCase& c) {
    switch (c.answer) {
    case TCodeAnswer::Press:
        return {TAnswer::Press(c.button)};
    case TCodeAnswer::Escape:
        return {TAnswer::Escape()};
    case TCodeAnswer::CloseBox:
        return {TAnswer::CloseBox()};
    case TCodeAnswer::None:
        break;
    }
    return {};
}

// Runs one test per entry of InstallCodeCases; each case gives the stage and code to script, the
// answer, the dialog it expects and where the run should end up.
class InstallCodes : public InstallFixture, public ::testing::WithParamInterface<TInstallCodeCase> {};

TEST_P(InstallCodes, AnswerDecidesWhereTheRunGoes) {
    const TInstallCodeCase& c = GetParam();
    GoToComponentPage();
    TickOnly({1, 2, 3, 4, 5, 6});  // without the server: no Vellard start in the finishing work
    qvtest::Script script;
    // Only the function named by the case's stage gets the case's code, so a Precheck case and an
    // Execute case with the same number test different points of the run.
    script.result(c.stage == TInstallStage::Precheck ? qvtest::Function::Precheck : qvtest::Function::Execute,
                  {c.code});
    script.apply();

    // The answers are handed to the helper before the press, because the dialog is modal and opens
    // while the press is still being handled.
    const std::vector<TDialogRecord> seen = PressInstall(AnswersOf(c));

    if (c.dialog == TCodeDialog::None) {
        EXPECT_TRUE(seen.empty());
    } else {
        // Exactly one dialog must open; ASSERT stops the test here so seen[0] below is never read
        // from an empty vector.
        ASSERT_EQ(seen.size(), 1u);
        const bool warning = c.dialog == TCodeDialog::Warning;
        EXPECT_TRUE(seen[0].scripted);
        // Type 1 is the warning, with Cancel and Ignore and no default button; type 2 is the
        // error, with OK alone as its default.
        EXPECT_EQ(seen[0].dialogType, warning ? 1 : 2);
        const std::vector<std::string> buttons =
            warning ? std::vector<std::string>{"Cancel", "Ignore"} : std::vector<std::string>{"OK"};
        EXPECT_EQ(seen[0].ButtonNames(), buttons);
        EXPECT_EQ(seen[0].DefaultButtonName(), warning ? "" : "OK");
        // A case with its own text expects the program's wording; otherwise the dialog shows
        // whatever the test engine's message function writes for the code.
        EXPECT_EQ(seen[0].text, c.text != nullptr ? c.text : EngineText(c.code));
    }
    // Execute is recorded once when the case says the run got that far, and not at all when
    // precheck already stopped it.
    EXPECT_EQ(RecordsOf(QvtestExecute).size(), c.executed ? 1u : 0u);

    TSetupDialogFrm& wizard = *SetupDialogFrm;
    EXPECT_TRUE(wizard.Visible()) << "the wizard is shown again on every path";
    const bool finishPage = c.outcome == TRunOutcome::FinishPage;
    // Page 4 is the finish page and 3 the component page; FCurrentPage and the page control's
    // active page are checked apart, so both must move together.
    EXPECT_EQ(wizard.FCurrentPage, finishPage ? 4 : 3);
    EXPECT_EQ(wizard.SetupPageControl->ActivePage(), finishPage ? wizard.FinishPage : wizard.ComponentsPage);
    // The program is marked to end only for an End outcome; the other outcomes leave it running
    // with the wizard shown.
    EXPECT_EQ(App().EndPending(), c.outcome == TRunOutcome::End);
    EXPECT_EQ(UninstallerCopied(), finishPage) << "the finishing work runs exactly on Ignore";
}

// The test name comes from the case's name field, so each name in InstallCodeCases must be unique
// and valid as a test name.
INSTANTIATE_TEST_SUITE_P(Codes, InstallCodes, ::testing::ValuesIn(InstallCodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InstallFixture, RetryAfterCode19LetsInstallRunAgain) {
    GoToComponentPage();
    TickOnly({1});
    // Execute answers 19 on its first call and 0 on its second, one value per press.
    qvtest::Script().result(qvtest::Function::Execute, {19, 0}).apply();

    // After code 19 and OK the wizard stays on page 3 and the finishing work has not run, so the
    // uninstaller is not yet in the destination.
    EXPECT_EQ(PressInstall({TAnswer::Press("OK")}).size(), 1u);
    EXPECT_EQ(SetupDialogFrm->FCurrentPage, 3);
    EXPECT_FALSE(UninstallerCopied());

    // The second press sees code 0: no dialog, the finish page, and the finishing work copies the
    // uninstaller.
    EXPECT_TRUE(PressInstall({}).empty());
    EXPECT_EQ(SetupDialogFrm->FCurrentPage, 4);
    // Two Execute records show that the records of the first press are still there and the engine
    // was called once more.
    EXPECT_EQ(RecordsOf(QvtestExecute).size(), 2u);
    EXPECT_TRUE(UninstallerCopied());
    EXPECT_FALSE(App().EndPending());
}

TEST_F(InstallFixture, SuccessfulRunWritesTheUninstallEntryForThisDestination) {
    GoToComponentPage();
    TickOnly({1});
    // The scripted uninstall arguments are what the finishing work writes after the uninstaller's
    // path.
    qvtest::Script().uninstall("remove-args").apply();
    EXPECT_TRUE(PressInstall({}).empty());

    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE,
                            "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quorvanta", 0, KEY_READ,
                            &key),
              ERROR_SUCCESS);
    // size goes in as the buffer's capacity and comes back as the bytes written, terminator
    // included.
    char value[1024] = "";
    DWORD size = sizeof value;
    EXPECT_EQ(
        RegQueryValueExA(key, "UninstallString", nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size),
        ERROR_SUCCESS);
    RegCloseKey(key);
    // destination_ ends without a backslash, hence the one added here; with a destination C:\x the
    // value is "C:\x\qvuninst.exe" "remove-args", each part in quotes.
    EXPECT_EQ(std::string(value), "\"" + destination_ + "\\qvuninst.exe\" \"remove-args\"");
}

// A second press queued before the wizard hides (a fast double click, Enter pressed twice, posted
// input) reaches the hidden wizard inside the status callback's message pump, and must run nothing.
struct TQueuedPress {
    // Shown as the parameter's test name and in failure output.
    const char* name;
    // The message is posted to the Next button twice, with the parameters below.
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Lets gtest print a case by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const TQueuedPress& c) { return out << c.name; }

class QueuedInstallPresses : public InstallFixture, public ::testing::WithParamInterface<TQueuedPress> {};

TEST_P(QueuedInstallPresses, StartOneRunOnly) {
    const TQueuedPress& press = GetParam();
    GoToComponentPage();
    TickOnly({1});
    TSetupDialogFrm& wizard = *SetupDialogFrm;
    // Next is given the focus and the test waits until it holds it, so both posted messages reach
    // a focused button.
    wizard.FocusControl(wizard.next);
    ASSERT_TRUE(uitest::WaitUntil([&] {
        App().ProcessMessages();
        return GetFocus() == wizard.next->Handle();
    }));
    // Clears the records left by the set-up and the walk to this page, so the counts below cover
    // only the two posts.
    qvtest::reset();
    // Three status reports make the status callback run three times, each a chance for its message
    // pump to deliver the second queued press.
    qvtest::Script().status(10, "one").status(20, "two").status(100, "done").apply();

    const std::vector<TDialogRecord> seen = Answering({}, [&] {
        // Both posts are queued before any is handled, so the second is still waiting when the
        // first starts the run.
        PostMessageA(wizard.next->Handle(), press.message, press.wParam, press.lParam);
        PostMessageA(wizard.next->Handle(), press.message, press.wParam, press.lParam);
        // One pump call handles the first press; the second is dispatched from inside the run,
        // while the wizard is hidden.
        App().ProcessMessages();
    });

    EXPECT_TRUE(seen.empty());
    // One of each engine call shows that the second press started nothing; the three status
    // callbacks match the three scripted reports.
    EXPECT_EQ(RecordsOf(QvtestClearOptions).size(), 1u);
    EXPECT_EQ(RecordsOf(QvtestPrecheck).size(), 1u);
    EXPECT_EQ(RecordsOf(QvtestExecute).size(), 1u);
    EXPECT_EQ(RecordsOf(QvtestStatusCallback).size(), 3u);
    EXPECT_TRUE(wizard.Visible());
    EXPECT_EQ(wizard.FCurrentPage, 4);
    EXPECT_FALSE(App().EndPending());
}

INSTANTIATE_TEST_SUITE_P(Presses, QueuedInstallPresses,
                         ::testing::Values(TQueuedPress{"click", BM_CLICK, 0, 0},
                                           TQueuedPress{"enter", WM_KEYDOWN, VK_RETURN, 0x001C0001}),
                         [](const auto& info) { return std::string(info.param.name); });

// Keeps the set-option codes in the order the engine received them, so the test can check order as
// well as content.
std::vector<std::int32_t> SetOptionCodes() {
    std::vector<std::int32_t> codes;
    for (const qvtest::Record& record : qvtest::records()) {
        if (record.kind == QvtestSetOption) codes.push_back(record.code);
    }
    return codes;
}

TEST_F(InstallFixture, OptionSetHoldsTheTickedCodesInCatalogueOrderThenTheExtraOption) {
    GoToComponentPage();
    TickOnly({0, 1, 2, 3, 4, 5, 6});
    // Handle 77 is scripted so the precheck record can be matched to it; Execute's 19 with OK ends
    // the run on the component page, before the finishing work.
    qvtest::Script().handle(77).result(qvtest::Function::Execute, {19}).apply();
    PressInstall({TAnswer::Press("OK")});

    const std::vector<qvtest::Record> records = qvtest::records();
    ASSERT_FALSE(records.empty());
    // The option set is cleared before any option is added, so the clear must be the very first
    // record.
    EXPECT_EQ(records.front().kind, QvtestClearOptions) << records.front().line;
    // Seven ticked lines give seven codes in catalogue order, and 1011 follows them as the extra
    // option.
    EXPECT_EQ(SetOptionCodes(), (std::vector<std::int32_t>{1001, 1002, 1003, 1007, 1015, 1013, 1014, 1011}));
    const std::vector<qvtest::Record> prechecks = RecordsOf(QvtestPrecheck);
    ASSERT_EQ(prechecks.size(), 1u);
    EXPECT_EQ(prechecks[0].handle, 77u);
    EXPECT_EQ(*prechecks[0].destination, destination_);
    EXPECT_TRUE(SetupDialogFrm->FServerChosen);
}

// With nothing ticked the option set holds only 1011, and precheck code 31 is shown with the
// program's NoComponentsText instead of the engine's text.
TEST_F(InstallFixture, NothingTickedSendsOnlyTheExtraOptionAndTheProgramsOwnText) {
    GoToComponentPage();
    TickOnly({});
    qvtest::Script().result(qvtest::Function::Precheck, {31}).apply();
    const std::vector<TDialogRecord> seen = PressInstall({TAnswer::Press("OK")});

    EXPECT_EQ(SetOptionCodes(), (std::vector<std::int32_t>{1011}));
    EXPECT_FALSE(SetupDialogFrm->FServerChosen);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, NoComponentsText);
    EXPECT_EQ(SetupDialogFrm->FCurrentPage, 3);
    // Precheck stopped the run, so Execute never reaches the engine.
    EXPECT_TRUE(RecordsOf(QvtestExecute).empty());
}

char DriveOfType(UINT type) {
    char root[] = "A:\\";
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        root[0] = letter;
        if (GetDriveTypeA(root) == type) return letter;
    }
    return 0;
}

struct TDriveCase {
    const char* name;
    UINT type;
    const char* message;
};

std::ostream& operator<<(std::ostream& out, const TDriveCase& c) { return out << c.name; }

class InstallDrives : public InstallFixture, public ::testing::WithParamInterface<TDriveCase> {};

TEST_P(InstallDrives, RefusedDriveKeepsThePageAndCallsNoEngine) {
    const char letter = DriveOfType(GetParam().type);
    // This test needs a drive of the case's type on the machine; without one it fails here instead
    // of testing nothing.
    ASSERT_NE(letter, 0) << "the test prefix has no drive of this type";
    GoToComponentPage();
    TSetupDialogFrm& wizard = *SetupDialogFrm;
    wizard.ComponentDestPath->SetText(std::string(1, letter) + ":\\Quorvanta");
    // The reset comes after the path is set, so an empty list of engine calls proves the drive
    // check ran before the first engine call.
    qvtest::reset();

    const std::vector<TDialogRecord> seen = PressInstall({TAnswer::Press("OK")});

    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].dialogType, 2);
    EXPECT_EQ(seen[0].ButtonNames(), std::vector<std::string>{"OK"});
    EXPECT_EQ(seen[0].text, GetParam().message);
    EXPECT_TRUE(EngineCalls().empty());
    EXPECT_EQ(wizard.FCurrentPage, 3);
    EXPECT_TRUE(wizard.Visible());
    // The path field is made the active control at once, but the window focus follows only after
    // the wizard is active again, hence the wait of up to 5000 ms below.
    EXPECT_EQ(wizard.ActiveControl(), wizard.ComponentDestPath);
    // The window system hands the focus back once the wizard is active again.
    EXPECT_TRUE(uitest::WaitUntil(
        [&] {
            App().ProcessMessages();
            return GetFocus() == wizard.ComponentDestPath->Handle();
        },
        5000));
}

// Each refused drive type with the exact text its dialog must show.
const TDriveCase DriveCases[] = {
    {"network", DRIVE_REMOTE, "Installing to a network device is not supported."},
    {"cdrom", DRIVE_CDROM, "Installing to a CDROM device is not supported."},
};

INSTANTIATE_TEST_SUITE_P(Drives, InstallDrives, ::testing::ValuesIn(DriveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An emptied path field leaves FDestDir as the destination, so its drive is the one tested; the
// current drive (C:, fixed) would pass.
TEST_F(InstallFixture, EmptyPathFieldTestsTheDriveOfTheDestinationBuffer) {
    const char network = DriveOfType(DRIVE_REMOTE);
    ASSERT_NE(network, 0);
    GoToComponentPage();
    TickOnly({1});
    TSetupDialogFrm& wizard = *SetupDialogFrm;
    wizard.ComponentDestPath->SetText(std::string(1, network) + ":\\Quorvanta");
    // Emptying the field leaves FDestDir holding the network path, as the assertion below checks
    // first.
    wizard.ComponentDestPath->SetText("");
    ASSERT_EQ(std::string(wizard.FDestDir.get()), std::string(1, network) + ":\\Quorvanta");
    qvtest::reset();

    const std::vector<TDialogRecord> seen = PressInstall({TAnswer::Press("OK")});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Installing to a network device is not supported.");
    EXPECT_TRUE(EngineCalls().empty());

    // Back on a fixed drive: the empty field lets the run go on to FDestDir.
    wizard.ComponentDestPath->SetText(destination_);
    wizard.ComponentDestPath->SetText("");
    qvtest::reset();
    EXPECT_TRUE(PressInstall({}).empty());
    const std::vector<qvtest::Record> prechecks = RecordsOf(QvtestPrecheck);
    ASSERT_EQ(prechecks.size(), 1u);
    // Precheck receives the buffer's path, not the empty field.
    EXPECT_EQ(*prechecks[0].destination, destination_);
}

}  // namespace
}  // namespace installtest

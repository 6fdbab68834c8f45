// The chooser shown modally as the wizard's Browse shows it, driven from a second thread, and its
// drive box, on the drives of the test prefix (see DriveTypeTest.cpp).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ChooserBed.h"
#include "SetupDirBox.h"
#include "Setupdialog.h"

namespace choosertest {
namespace {

using uitest::FindControl;
using uitest::PostAltKey;
using uitest::PostClick;
using uitest::PostCloseBox;
using uitest::PostKey;
using uitest::Settle;
using uitest::WaitUntil;
using uitest::WindowText;

// The exact refusal texts, compared byte for byte with the message dialog's text.
const std::string NetworkMessage = "Installing to a network device is not supported.";
const std::string CdromMessage = "Installing to a CDROM device is not supported.";

// Each line ends in "\n\r", not "\r\n", and the character list is indented by 22 spaces; the whole
// text is 186 bytes, as ThePathMessageHasItsExactBytes checks.
std::string PathMessage() {
    return "The path name could not be recognized.\n\r\n\r"
           "Please ensure that it is a valid path name which\n\r"
           "does not contain any of the following characters:\n\r\n\r" +
           std::string(22, ' ') + "\\ / : * ? \" < > |\n\r";
}

// The chooser keeps the process's current directory in step with the tree, so tests compare the
// tree against this.
std::string CurrentDirectory() {
    char dir[MAX_PATH] = {};
    ::GetCurrentDirectoryA(MAX_PATH, dir);
    return dir;
}

class ChooserTest : public testing::Test {
protected:
    void SetUp() override {
        SetupDirFrm->DirDirectoryListBox->SetDirectory("C:\\");
        SetupDialogFrm->ComponentDestPath->SetText("C:\\windows");
    }
    static std::string WizardPath() { return SetupDialogFrm->ComponentDestPath->Text(); }
    static std::string DestDir() { return SetupDialogFrm->FDestDir.get(); }
    static std::string Tree() { return SetupDirFrm->DirDirectoryListBox->Directory(); }

    // Shows the chooser modally while the script acts on it from another thread; the chooser is
    // closed with Cancel if the script left it open.
    static std::vector<std::string> ShowChooser(const std::function<void(TScriptFailures&, HWND)>& script) {
        TScriptFailures failures;
        // The answerer runs the script on the chooser window from its own thread once the chooser
        // appears, then presses Cancel if the script left it open.
        uitest::TDialogAnswerer person({uitest::TAnswer::Press("DirCancelBtn").Inspecting([&](HWND chooser) {
            script(failures, chooser);
        })});
        // The expected result is mrCancel whether the script pressed OK or left the chooser for
        // the answerer's Cancel.
        EXPECT_EQ(SetupDirFrm->ShowModal(), formlib::mrCancel);
        // An empty record from Finish means the answerer never found the chooser, so the script
        // never ran.
        if (person.Finish().empty()) failures.Fail("the chooser did not appear");
        return failures.texts;
    }
};

TEST_F(ChooserTest, ShowTakesAnExistingDestinationAndOkWritesItBack) {
    SetupDialogFrm->ComponentDestPath->SetText("E:\\alpha\\beta");
    std::string shown;
    // Show fills the path field from the wizard's destination; the field is read while the modal
    // loop is still running.
    const auto failures = ShowChooser([&](TScriptFailures& d, HWND chooser) {
        shown = WindowText(FindControl(chooser, "DirPathFld"));
        uitest::SaveWindowScreenshot(chooser, uitest::ScreenshotFolder() + "\\chooser.bmp");
        PostClick(FindControl(chooser, "DirOKBtn"));
        // WaitUntil's false result means the chooser was still visible when the wait gave up.
        if (!WaitUntil([&] { return !::IsWindowVisible(chooser); })) d.Fail("OK did not close the chooser");
    });
    // failures.front() is streamed only when the expectation fails, which means the vector is
    // non-empty.
    EXPECT_TRUE(failures.empty()) << failures.front();
    EXPECT_EQ(shown, "E:\\alpha\\beta");
    EXPECT_EQ(Tree(), "E:\\alpha\\beta");
    // The drive box follows the tree to the destination's drive.
    EXPECT_EQ(SetupDirFrm->DirDriveComboBox->Drive(), 'E');
    EXPECT_EQ(WizardPath(), "E:\\alpha\\beta");
    EXPECT_EQ(DestDir(), "E:\\alpha\\beta");
}

TEST_F(ChooserTest, ShowOfAMissingDestinationMovesTheTreeToItsParent) {
    SetupDialogFrm->ComponentDestPath->SetText("E:\\alpha\\beta\\Quorvanta");
    std::string shown;
    const auto failures = ShowChooser(
        [&](TScriptFailures&, HWND chooser) { shown = WindowText(FindControl(chooser, "DirPathFld")); });
    EXPECT_TRUE(failures.empty()) << failures.front();
    // The missing last part Quorvanta is dropped and the tree opens on the nearest existing
    // parent.
    EXPECT_EQ(shown, "E:\\alpha\\beta");
    EXPECT_EQ(Tree(), "E:\\alpha\\beta");
    EXPECT_EQ(WizardPath(), "E:\\alpha\\beta\\Quorvanta");
}

struct OkCase {
    std::string typed;
    bool accepted;
    std::string message;  // empty: none
    std::string tree;     // the tree's directory afterwards; "E?" any directory of drive E
};

// Each case types a path, presses OK, and checks the message, the tree, the focus and the wizard.
class ChooserOkTest : public ChooserTest, public testing::WithParamInterface<OkCase> {};

TEST_P(ChooserOkTest, OkChecksTheTypedPath) {
    const OkCase& c = GetParam();
    // Message dialogs that open while the chooser runs are recorded and answered with OK, so a
    // refusal does not block the modal loop.
    uitest::TDialogAnswerer watcher({}, AnswerOk, uitest::TWatch::MessageDialogs);
    bool closed = false, focusInPath = false;
    std::string pathAfter;
    const auto failures = ShowChooser([&](TScriptFailures& d, HWND chooser) {
        HWND path = FindControl(chooser, "DirPathFld");
        ::SendMessageA(path, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.typed.c_str()));
        // Returns when the click was handled: the focus is in the path field at every showing.
        ::SendMessageA(FindControl(chooser, "DirOKBtn"), BM_CLICK, 0, 0);
        // An accepted path closes the chooser, so there is no focus or field to inspect
        // afterwards.
        if (c.accepted) {
            closed = WaitUntil([&] { return !::IsWindowVisible(chooser); });
            return;
        }
        // The wait for a message applies only when one is expected; silent refusals such as Q: go
        // straight to the focus check.
        if (!c.message.empty() && !WaitUntil([&] { return !watcher.Seen().empty(); })) d.Fail("no message");
        // After a refusal the focus must come back to the path field for the person to correct it.
        focusInPath = WaitUntil([&] { return UiFocus() == path; });
        pathAfter = WindowText(path);
        closed = !::IsWindowVisible(chooser);
    });
    const auto seen = watcher.Finish();
    EXPECT_TRUE(failures.empty()) << failures.front();
    ExpectRefusalMessage(seen, c.message);
    if (c.tree == "E?") {
        EXPECT_EQ(Tree().substr(0, 3), "E:\\");
    } else {
        EXPECT_EQ(Tree(), c.tree);
    }
    // The tree and the process's current directory move together in every case, accepted or
    // refused.
    EXPECT_EQ(Tree(), CurrentDirectory());
    EXPECT_EQ(SetupDirFrm->DirDriveComboBox->Drive(), Tree()[0]);
    if (c.accepted) {
        EXPECT_TRUE(closed);
        // The wizard receives the typed text unchanged, even with characters like | < > * ? in it.
        EXPECT_EQ(WizardPath(), c.typed);
        if (!c.typed.empty()) {
            EXPECT_EQ(DestDir(), c.typed);
        }
    } else {
        EXPECT_FALSE(closed);
        EXPECT_TRUE(focusInPath);
        // A refusal leaves the wizard's field and destination at the values SetUp put there.
        EXPECT_EQ(WizardPath(), "C:\\windows");
        EXPECT_EQ(DestDir(), "C:\\windows");
        // Only for typed paths with a drive colon is the field expected to show the tree's
        // directory afterwards.
        if (c.typed.size() > 1 && c.typed[1] == ':') {
            EXPECT_EQ(pathAfter, Tree());
        }
    }
}

// The drives follow DriveTypeTest's test prefix: D: is CD-ROM, N: network, and Q: has no root
// directory, so it is refused without a message.
INSTANTIATE_TEST_SUITE_P(
    TypedPaths, ChooserOkTest,
    testing::Values(
        // A destination that does not exist yet reaches the wizard as typed; the tree shows its parent.
        OkCase{"E:\\alpha\\Quorvanta", true, "", "E:\\alpha"},
        // Right under the root the climb ends at the bare drive.
        OkCase{"E:\\Quorvanta", true, "", "E?"}, OkCase{"E:\\bad|name\\a<b>*?", true, "", "E?"},
        OkCase{"D:\\setup", false, CdromMessage, "C:\\"},
        OkCase{"N:\\Quorvanta", false, NetworkMessage, "C:\\"}, OkCase{"Q:\\Quorvanta", false, "", "C:\\"},
        // A share that does not exist has no root directory.
        OkCase{"\\\\qvserver\\share\\x", false, "", "C:\\"},
        OkCase{"qv-no-such-directory", false, PathMessage(), "C:\\"}));

TEST_F(ChooserTest, ThePathMessageHasItsExactBytes) {
    const std::string message = PathMessage();
    // 38 + 4 + 50 + 53 bytes put the spaces at offset 145; 22 spaces end at 167, and the 19 bytes
    // after them end at 186.
    ASSERT_EQ(message.size(), 186u);
    EXPECT_EQ(message.substr(0, 38), "The path name could not be recognized.");
    EXPECT_EQ(message.substr(145, 22), std::string(22, ' '));
    const char tail[] = {0x5C, ' ', 0x2F, ' ', 0x3A, ' ', 0x2A, ' ',  0x3F, ' ',
                         0x22, ' ', 0x3C, ' ', 0x3E, ' ', 0x7C, '\n', '\r'};
    // The 19 bytes from offset 167 to the end must equal the fixed table exactly.
    EXPECT_EQ(message.substr(167), std::string(tail, sizeof tail));

    // Shown by a silent-off check of a relative path that cannot be entered on a fixed current drive.
    ASSERT_TRUE(::SetCurrentDirectoryA("C:\\"));
    SetupDirFrm->DirPathFld->SetText("qv-no-such-directory");
    uitest::TDialogAnswerer watcher({}, AnswerOk, uitest::TWatch::MessageDialogs);
    // Called directly with messages on, without showing the chooser.
    EXPECT_FALSE(SetupDirFrm->CheckDirPath(true));
    const auto seen = watcher.Finish();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text.size(), 186u);
    EXPECT_EQ(seen[0].text, message);
    EXPECT_EQ(Tree(), "C:\\");
    // The path field keeps the rejected text when the tree did not move.
    EXPECT_EQ(SetupDirFrm->DirPathFld->Text(), "qv-no-such-directory");
}

TEST_F(ChooserTest, EmptyPathPassesOnAFixedDriveAndEmptiesTheWizardField) {
    SetupDialogFrm->ComponentDestPath->SetText("E:\\alpha");
    uitest::TDialogAnswerer watcher({}, AnswerOk, uitest::TWatch::MessageDialogs);
    bool closed = false;
    const auto failures = ShowChooser([&](TScriptFailures&, HWND chooser) {
        ::SendMessageA(FindControl(chooser, "DirPathFld"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
        PostClick(FindControl(chooser, "DirOKBtn"));
        closed = WaitUntil([&] { return !::IsWindowVisible(chooser); });
    });
    EXPECT_TRUE(failures.empty()) << failures.front();
    EXPECT_TRUE(watcher.Finish().empty());
    EXPECT_TRUE(closed);
    // The empty path reaches the wizard's field, which disables Next, while FDestDir keeps its old
    // value.
    EXPECT_EQ(WizardPath(), "");
    EXPECT_FALSE(SetupDialogFrm->next->Enabled());
    EXPECT_EQ(DestDir(), "E:\\alpha");
    EXPECT_EQ(Tree(), "E:\\alpha");
}

// Enter on an entry of the folder list opens it, although the chooser has a default button.
TEST_F(ChooserTest, EnterOnTheFolderListOpensTheEntry) {
    SetupDialogFrm->ComponentDestPath->SetText("E:\\alpha");
    std::string pathField;
    bool open = false;
    const auto failures = ShowChooser([&](TScriptFailures& d, HWND chooser) {
        HWND list = FindControl(chooser, "DirDirectoryListBox");
        WaitUntil([&] { return UiFocus() != nullptr; });
        // Alt+D must move the focus to the folder list; without the list focused, Enter would go
        // elsewhere.
        PostAltKey(UiFocus(), 'D');
        if (!WaitUntil([&] { return UiFocus() == list; }))
            return d.Fail("Alt+D did not focus the folder list");
        // A start index of -1 searches the whole list; a negative result means no entry reads
        // exactly beta.
        const LRESULT beta = ::SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                            reinterpret_cast<LPARAM>("beta"));
        if (beta < 0) return d.Fail("the folder list shows no entry beta");
        ::SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(beta), 0);
        PostKey(list, VK_RETURN);
        const HWND path = FindControl(chooser, "DirPathFld");
        // The wait ends early on either outcome: the field shows the opened entry, or Enter closed
        // the chooser.
        WaitUntil([&] { return WindowText(path) == "E:\\alpha\\beta" || !::IsWindowVisible(chooser); });
        pathField = WindowText(path);
        open = ::IsWindowVisible(chooser) != FALSE;
    });
    EXPECT_TRUE(failures.empty()) << failures.front();
    EXPECT_TRUE(open) << "Enter pressed the default button";
    EXPECT_EQ(pathField, "E:\\alpha\\beta");
    EXPECT_EQ(Tree(), "E:\\alpha\\beta");
    // An unchanged wizard path confirms that Enter did not reach OK.
    EXPECT_EQ(WizardPath(), "E:\\alpha") << "OK was not pressed";
}

class DroppedDriveBoxTest : public ChooserTest, public testing::WithParamInterface<WPARAM> {};

// Enter or Esc while the drive box's list is dropped down closes that list alone.
TEST_P(DroppedDriveBoxTest, KeyClosesOnlyTheList) {
    SetupDialogFrm->ComponentDestPath->SetText("E:\\alpha");
    bool open = false;
    bool rolledUp = false;
    const auto failures = ShowChooser([&](TScriptFailures& d, HWND chooser) {
        HWND box = FindControl(chooser, "DirDriveComboBox");
        WaitUntil([&] { return UiFocus() != nullptr; });
        // Up to five Tab presses to reach the drive box, each one waiting until the focus has left
        // the previous window.
        for (int i = 0; i < 5 && UiFocus() != box; ++i) {
            const HWND before = UiFocus();
            PostKey(before, VK_TAB);
            WaitUntil([&] { return UiFocus() != before; });
        }
        if (UiFocus() != box) return d.Fail("Tab did not reach the drive box");
        ::SendMessageA(box, CB_SHOWDROPDOWN, TRUE, 0);
        // A drive box that did not drop down would make the key test meaningless, so the test
        // stops there.
        if (!::SendMessageA(box, CB_GETDROPPEDSTATE, 0, 0)) return d.Fail("the drive box did not drop down");
        PostKey(box, GetParam());
        rolledUp = WaitUntil([&] { return !::SendMessageA(box, CB_GETDROPPEDSTATE, 0, 0); });
        // Let the chooser handle anything the key started before looking.
        Settle(chooser);
        ::Sleep(200);
        open = ::IsWindowVisible(chooser) != FALSE;
    });
    EXPECT_TRUE(failures.empty()) << failures.front();
    EXPECT_TRUE(rolledUp);
    EXPECT_TRUE(open) << "the key closed the chooser";
    EXPECT_EQ(WizardPath(), "E:\\alpha");
    EXPECT_EQ(SetupDirFrm->DirDriveComboBox->Drive(), 'E');
}

// The name generator gives the two instances readable names instead of numbers.
INSTANTIATE_TEST_SUITE_P(Keys, DroppedDriveBoxTest, testing::Values(WPARAM{VK_RETURN}, WPARAM{VK_ESCAPE}),
                         [](const auto& info) { return info.param == VK_RETURN ? "Enter" : "Escape"; });

enum class CloseWay { CancelButton, Escape, CloseBox };

class ChooserCloseTest : public ChooserTest, public testing::WithParamInterface<CloseWay> {};

TEST_P(ChooserCloseTest, ClosingWithoutOkChangesNothingOutside) {
    // The typed C:\windows must not leak out when the chooser closes without OK.
    SetupDialogFrm->ComponentDestPath->SetText("E:\\alpha\\beta");
    bool closed = false;
    const auto failures = ShowChooser([&](TScriptFailures&, HWND chooser) {
        HWND path = FindControl(chooser, "DirPathFld");
        ::SendMessageA(path, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("C:\\windows"));
        // Each way of closing must leave the wizard, its destination and the tree as Show left
        // them.
        switch (GetParam()) {
        case CloseWay::CancelButton:
            PostClick(FindControl(chooser, "DirCancelBtn"));
            break;
        case CloseWay::Escape:
            WaitUntil([&] { return UiFocus() != nullptr; });
            ::PostMessageA(UiFocus(), WM_KEYDOWN, VK_ESCAPE, 0x00010001);
            break;
        case CloseWay::CloseBox:
            PostCloseBox(chooser);
            break;
        }
        closed = WaitUntil([&] { return !::IsWindowVisible(chooser); });
    });
    EXPECT_TRUE(failures.empty()) << failures.front();
    EXPECT_TRUE(closed);
    EXPECT_EQ(WizardPath(), "E:\\alpha\\beta");
    EXPECT_EQ(DestDir(), "E:\\alpha\\beta");
    // The tree stays where Show placed it, not at the typed C:\windows.
    EXPECT_EQ(Tree(), "E:\\alpha\\beta");
}

INSTANTIATE_TEST_SUITE_P(Ways, ChooserCloseTest,
                         testing::Values(CloseWay::CancelButton, CloseWay::Escape, CloseWay::CloseBox));

struct DriveBoxCase {
    char letter;
    std::string message;  // empty: none
    bool moves;
};

class DriveBoxTest : public ChooserTest, public testing::WithParamInterface<DriveBoxCase> {};

// The drive is set from code on the UI thread rather than through the drop-down.
TEST_P(DriveBoxTest, ChoosingADriveChecksItAndMovesTheTreeOrReturns) {
    const DriveBoxCase& c = GetParam();
    SetupDirFrm->DirDirectoryListBox->SetDirectory("E:\\alpha");
    // These preconditions confirm that the drive box and the path field follow SetDirectory.
    ASSERT_EQ(SetupDirFrm->DirDriveComboBox->Drive(), 'E');
    ASSERT_EQ(SetupDirFrm->DirPathFld->Text(), "E:\\alpha");

    uitest::TDialogAnswerer watcher({}, AnswerOk, uitest::TWatch::MessageDialogs);
    SetupDirFrm->DirDriveComboBox->SetDrive(c.letter);
    const auto seen = watcher.Finish();

    if (c.message.empty()) {
        EXPECT_TRUE(seen.empty()) << seen.front().text;
    } else {
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].text, c.message);
    }
    // A drive that is accepted moves the tree, the box, the field and the current directory
    // together.
    if (c.moves) {
        EXPECT_EQ(Tree()[0], c.letter);
        EXPECT_EQ(SetupDirFrm->DirDriveComboBox->Drive(), c.letter);
        EXPECT_EQ(SetupDirFrm->DirPathFld->Text(), Tree());
        EXPECT_EQ(Tree(), CurrentDirectory());
    } else {
        EXPECT_EQ(Tree(), "E:\\alpha");
        EXPECT_EQ(SetupDirFrm->DirDriveComboBox->Drive(), 'E');
        EXPECT_EQ(SetupDirFrm->DirPathFld->Text(), "E:\\alpha");
    }
}

INSTANTIATE_TEST_SUITE_P(TestPrefixDrives, DriveBoxTest,
                         testing::Values(DriveBoxCase{'A', "", false},
                                         DriveBoxCase{'N', NetworkMessage, false},
                                         DriveBoxCase{'D', CdromMessage, false},
                                         DriveBoxCase{'C', "", true}));

}  // namespace
}  // namespace choosertest

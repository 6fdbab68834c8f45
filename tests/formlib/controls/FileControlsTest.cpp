// The drive box and the directory list box against the drives of the test prefix (see
// qv_setup_test_drives in scripts/winebed.sh): A: floppy without a medium, C: and E: fixed (E: holds
// alpha\beta), D: CD-ROM, N: network, R: RAM disk, Q: no root directory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlsTestSupport.h"
#include "WindowProbe.h"

using namespace formlib;
using controlstest::Pump;
using controlstest::TTestForm;

namespace {

// ItemHeight 16 fixes the row geometry that OpeningAnEntryEntersIt clicks by. Drives shows
// upper-case letters, while LowerDrives keeps its default, which reports lower case.
const char kChooserForm[] = R"(
form TChooserForm
  Caption = "Chooser"
  Left = 10
  Top = 10
  ClientWidth = 300
  ClientHeight = 260
  directorylistbox Tree
    Left = 10
    Top = 10
    Width = 150
    Height = 200
    ItemHeight = 16
  end
  drivecombobox Drives
    Left = 10
    Top = 220
    Width = 150
    Height = 21
    TextCase = tcUpperCase
  end
  drivecombobox LowerDrives
    Left = 170
    Top = 220
    Width = 100
    Height = 21
  end
end
)";

std::string CurrentDirectory() {
    // The buffer is zeroed and one longer than MAX_PATH, so a failed call yields an empty string.
    char buffer[MAX_PATH + 1] = {};
    ::GetCurrentDirectoryA(sizeof buffer, buffer);
    return buffer;
}

// A drive letter paired with the type GetDriveTypeA must report for that drive's root.
struct DriveCase {
    char letter;
    UINT type;
};

class TestDrives : public ::testing::TestWithParam<DriveCase> {};

TEST_P(TestDrives, HaveTheirTypes) {
    std::string root = std::string(1, GetParam().letter) + ":\\";
    // The root is built as the letter followed by ":\", for example "E:\".
    EXPECT_EQ(::GetDriveTypeA(root.c_str()), GetParam().type)
        << root << " (the prefix needs qv_setup_test_drives from scripts/winebed.sh)";
}

INSTANTIATE_TEST_SUITE_P(Prefix, TestDrives,
                         ::testing::Values(DriveCase{'A', DRIVE_REMOVABLE}, DriveCase{'C', DRIVE_FIXED},
                                           DriveCase{'D', DRIVE_CDROM}, DriveCase{'E', DRIVE_FIXED},
                                           DriveCase{'N', DRIVE_REMOTE}, DriveCase{'R', DRIVE_RAMDISK},
                                           DriveCase{'Q', DRIVE_NO_ROOT_DIR}));

class FileControlsTest : public ::testing::Test {
protected:
    // Every test starts from C:\. Clearing "=E:", the variable holding E:'s per-drive current
    // directory, makes a bare "E:" resolve to E:'s root unless a test sets it.
    void SetUp() override {
        saved_ = CurrentDirectory();
        ASSERT_TRUE(::SetCurrentDirectoryA("C:\\"));
        ::SetEnvironmentVariableA("=E:", nullptr);
        form_ = std::make_unique<TTestForm>(kChooserForm);
        tree_ = &form_->Get<TDirectoryListBox>("Tree");
        drives_ = &form_->Get<TDriveComboBox>("Drives");
        tree_->OnChange = [this](TObject*) { events_.push_back("Tree " + tree_->Directory()); };
        drives_->OnChange = [this](TObject*) { events_.push_back(std::string("Drive ") + drives_->Drive()); };
    }
    void TearDown() override {
        // The form is destroyed before the directory is restored. The file that
        // FileOrPatternEntersItsDirectory creates is removed whether or not that test passed.
        form_.reset();
        ::SetCurrentDirectoryA(saved_.c_str());
        ::DeleteFileA("E:\\alpha\\note.txt");
    }
    std::vector<std::string> Lines() const { return uitest::ListItems(tree_->Handle()); }
    // Reads the list box's own selection by message rather than through the control object.
    int Selected() const { return static_cast<int>(::SendMessageA(tree_->Handle(), LB_GETCURSEL, 0, 0)); }

    std::string saved_;
    std::unique_ptr<TTestForm> form_;
    TDirectoryListBox* tree_ = nullptr;
    TDriveComboBox* drives_ = nullptr;
    std::vector<std::string> events_;
};

TEST_F(FileControlsTest, StartOnTheCurrentDirectoryAndItsDrive) {
    EXPECT_EQ(tree_->Directory(), "C:\\");
    EXPECT_EQ(tree_->Drive(), 'C');
    EXPECT_EQ(drives_->Drive(), 'C');
    EXPECT_EQ(form_->Get<TDriveComboBox>("LowerDrives").Drive(), 'c');
    EXPECT_EQ(Lines().front(), "C:\\");
    EXPECT_TRUE(events_.empty());
}

TEST_F(FileControlsTest, DriveBoxListsTheDrivesWithTheirLetters) {
    std::vector<char> letters;
    int count = static_cast<int>(::SendMessageA(drives_->Handle(), CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[MAX_PATH + 1] = {};
        ::SendMessageA(drives_->Handle(), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        EXPECT_EQ(text[1], ':') << text;
        letters.push_back(text[0]);
    }
    // Drives are listed in letter order from A. Q, which has no root directory, is left out.
    EXPECT_EQ(std::string(letters.begin(), letters.end()).substr(0, 5), "ACDEN");
    EXPECT_EQ(std::string(letters.begin(), letters.end()).find('Q'), std::string::npos);
    char text[MAX_PATH + 1] = {};
    ::SendMessageA(drives_->Handle(), CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(text));
    // Index 2 is D, and its entry carries the drive type in brackets.
    EXPECT_STREQ(text, "D: [CD-ROM]");
}

TEST_F(FileControlsTest, SetDriveFiresOnlyForAnotherLetter) {
    // 'c' matches the current C regardless of case and fires nothing. 'e' is then reported
    // upper-cased, as this box's TextCase asks.
    drives_->SetDrive('c');
    EXPECT_TRUE(events_.empty());
    drives_->SetDrive('e');
    EXPECT_EQ(drives_->Drive(), 'E');
    EXPECT_EQ(events_, std::vector<std::string>{"Drive E"});
    char text[MAX_PATH + 1] = {};
    LRESULT chosen = ::SendMessageA(drives_->Handle(), CB_GETCURSEL, 0, 0);
    ::SendMessageA(drives_->Handle(), CB_GETLBTEXT, chosen, reinterpret_cast<LPARAM>(text));
    EXPECT_EQ(text[0], 'E');
}

// A box on a hidden form lists its drives by the time the form shows, with the drive chosen meanwhile.
TEST_F(FileControlsTest, DriveBoxOfAHiddenFormShowsItsDriveOnceTheFormShows) {
    struct Case {
        // With 0, SetDrive is never called, so the box shows the current drive, C.
        char chosenWhileHidden;  // 0: none
        char shown;
    };
    for (Case c : {Case{0, 'C'}, Case{'e', 'E'}}) {
        SCOPED_TRACE(c.shown);
        TTestForm hidden(kChooserForm, false);
        auto& drives = hidden.Get<TDriveComboBox>("Drives");
        if (c.chosenWhileHidden != 0) drives.SetDrive(c.chosenWhileHidden);
        hidden.Form().Show();
        Pump();
        EXPECT_EQ(drives.Drive(), c.shown);
        // Equal counts with the visible box show that the hidden box was filled by the time it
        // showed.
        EXPECT_EQ(::SendMessageA(drives.Handle(), CB_GETCOUNT, 0, 0),
                  ::SendMessageA(drives_->Handle(), CB_GETCOUNT, 0, 0));
        const std::string text = uitest::WindowText(drives.Handle());
        ASSERT_GE(text.size(), 2u) << text;
        EXPECT_EQ(text[0], c.shown) << text;
        EXPECT_EQ(text[1], ':') << text;
    }
}

TEST_F(FileControlsTest, ChoosingAnEntryByKeyboardFiresOnChange) {
    drives_->SetFocus();
    Pump();
    ::PostMessageA(drives_->Handle(), WM_KEYDOWN, VK_DOWN, 1);
    Pump();
    EXPECT_EQ(drives_->Drive(), 'D');
    EXPECT_EQ(events_, std::vector<std::string>{"Drive D"});
}

TEST_F(FileControlsTest, SetDirectoryEntersRefillsAndFiresAtOnce) {
    // SetDirectory changes the process current directory and fires OnChange before it returns,
    // with no pump needed.
    tree_->SetDirectory("E:\\alpha");
    EXPECT_EQ(events_, std::vector<std::string>{"Tree E:\\alpha"});
    EXPECT_EQ(tree_->Directory(), "E:\\alpha");
    EXPECT_EQ(CurrentDirectory(), "E:\\alpha");
    // The lines are the root, then each ancestor, then the subdirectories; alpha, at index 1, is
    // the selected current directory.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"E:\\", "alpha", "beta"}));
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(tree_->Drive(), 'E');
}

TEST_F(FileControlsTest, EmptyOrSameDirectoryDoesNothing) {
    tree_->SetDirectory("E:\\alpha");
    events_.clear();
    // Case and a trailing separator are ignored, and both "E:" and "." resolve to the current
    // E:\alpha. None of these is a change.
    for (const char* same : {"", "e:\\ALPHA", "E:\\alpha\\", "E:", "."}) {
        tree_->SetDirectory(same);
        EXPECT_TRUE(events_.empty()) << same;
    }
    tree_->SetDrive('e');
    EXPECT_TRUE(events_.empty());
    EXPECT_EQ(tree_->Directory(), "E:\\alpha");
}

TEST_F(FileControlsTest, MissingDirectoryThrowsAndLeavesEverything) {
    tree_->SetDirectory("E:\\alpha");
    events_.clear();
    // A missing directory, a missing nested path, a drive with no root directory, a floppy with no
    // medium and a name with a character not allowed in file names. Each throws and leaves the
    // directory, the current directory and the lines as they were.
    for (const char* bad : {"E:\\missing", "E:\\alpha\\beta\\gamma\\delta", "Q:\\", "A:", "E:\\a|b"}) {
        EXPECT_THROW(tree_->SetDirectory(bad), EInOutError) << bad;
        EXPECT_EQ(tree_->Directory(), "E:\\alpha");
        EXPECT_EQ(CurrentDirectory(), "E:\\alpha");
    }
    EXPECT_THROW(tree_->SetDrive('a'), EInOutError);  // the floppy drive has no medium
    EXPECT_EQ(Lines().size(), 3u);
    EXPECT_TRUE(events_.empty());
}

TEST_F(FileControlsTest, BareDriveMeansThatDrivesCurrentDirectory) {
    ::SetEnvironmentVariableA("=E:", "E:\\alpha\\beta");
    tree_->SetDirectory("E:");
    EXPECT_EQ(tree_->Directory(), "E:\\alpha\\beta");
    tree_->SetDrive('d');
    EXPECT_EQ(tree_->Directory(), "d:\\");  // as Windows reports it after entering "d:"
    tree_->SetDrive('r');
    tree_->SetDrive('N');
    EXPECT_EQ(tree_->Directory(), "N:\\");
    // The four changes are E:\alpha\beta, d:\, R's directory and N:\; SetDrive('N') is reported as
    // "N:\".
    EXPECT_EQ(events_.size(), 4u);
}

TEST_F(FileControlsTest, FileOrPatternEntersItsDirectory) {
    qv::TFileHandle file(
        ::CreateFileA("E:\\alpha\\note.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    ASSERT_TRUE(file);
    file.Reset();
    // A path naming a file, or ending in a wildcard pattern, enters the directory that contains
    // it.
    tree_->SetDirectory("E:\\alpha\\note.txt");
    EXPECT_EQ(tree_->Directory(), "E:\\alpha");
    tree_->SetDirectory("E:\\alpha\\beta\\*.txt");
    EXPECT_EQ(tree_->Directory(), "E:\\alpha\\beta");
    tree_->SetDirectory("E:\\*");
    EXPECT_EQ(tree_->Directory(), "E:\\");
}

TEST_F(FileControlsTest, OpeningAnEntryEntersIt) {
    tree_->SetDirectory("E:\\alpha");
    events_.clear();
    // A double click on "beta", the third line.
    LPARAM point = MAKELPARAM(40, 2 * 16 + 8);
    ::PostMessageA(tree_->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, point);
    ::PostMessageA(tree_->Handle(), WM_LBUTTONUP, 0, point);
    ::PostMessageA(tree_->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, point);
    ::PostMessageA(tree_->Handle(), WM_LBUTTONUP, 0, point);
    Pump();
    EXPECT_EQ(tree_->Directory(), "E:\\alpha\\beta");
    // Inside beta the lines are the same three, with beta now an ancestor rather than a
    // subdirectory.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"E:\\", "alpha", "beta"}));
    // Enter on the root line goes back up.
    tree_->SetFocus();
    ::SendMessageA(tree_->Handle(), LB_SETCURSEL, 0, 0);
    ::PostMessageA(tree_->Handle(), WM_KEYDOWN, VK_RETURN, 1);
    Pump();
    EXPECT_EQ(tree_->Directory(), "E:\\");
    // Each entry fires once, in order.
    EXPECT_EQ(events_, (std::vector<std::string>{"Tree E:\\alpha\\beta", "Tree E:\\"}));
}

}  // namespace

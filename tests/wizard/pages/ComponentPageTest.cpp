// The component page through its real controls: ticks and Next, the space bar, the description,
// the path field with the destination buffer, the two figures, Browse and the documentation sheet.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <thread>

#include "SetupDirBox.h"
#include "UiTest.h"
#include "WizardBed.h"
#include "WizardDriver.h"

namespace {

using namespace wizardtest;

// Each test starts on the component page of a newly created and shown wizard, reached through page
// 3 of the walk.
class ComponentPage : public testing::Test {
protected:
    void SetUp() override {
        w = &CreateWizard();
        ShowWizard(*w);
        WalkTo(*w, 3);
    }
    bool NextEnabled() const { return IsWindowEnabled(w->next->Handle()) != FALSE; }
    std::string Required() const { return WindowText(w->ComponentReqSizeLbl->Handle()); }
    std::string Available() const { return WindowText(w->ComponentAvailSizeLbl->Handle()); }
    // A click toggles a line's tick, so only lines that are ticked are clicked; the catalogue has
    // seven lines.
    void UntickAll() {
        for (int i = 0; i < 7; ++i)
            if (w->ComponentList->Checked(i)) ClickListBox(*w, i);
    }
    TSetupDialogFrm* w = nullptr;
};

// All lines start ticked, so the required figure is the sum of the whole catalogue.
TEST_F(ComponentPage, ShowsItsControls) {
    EXPECT_EQ(w->ComponentList->Handle(), GetFocus());
    EXPECT_TRUE(NextEnabled());
    EXPECT_EQ(std::to_string(CatalogueSizeSum()), Required());
    SaveScreenshot(*w, "page3-components");
}

TEST_F(ComponentPage, UntickingTheLastBoxWithTheMouseDisablesNextAndTickingOneEnablesIt) {
    for (int i = 0; i < 6; ++i) {
        ClickListBox(*w, i);
        EXPECT_FALSE(w->ComponentList->Checked(i));
        EXPECT_TRUE(NextEnabled()) << i;
    }
    ClickListBox(*w, 6);
    EXPECT_FALSE(NextEnabled());
    EXPECT_EQ("0", Required());
    ClickListBox(*w, 3);
    EXPECT_TRUE(w->ComponentList->Checked(3));
    EXPECT_TRUE(NextEnabled());
    EXPECT_EQ("250", Required());
    EXPECT_EQ(Catalogue[3].Description, w->ComponentDescText->Caption());
}

TEST_F(ComponentPage, RequiredIsTheSumOfTheTickedSizes) {
    UntickAll();
    // 100 + 250 + 0 kilobytes gives the 350 below.
    for (int i : {2, 3, 4}) ClickListBox(*w, i);  // 100, 250 and 0 kilobytes
    EXPECT_EQ("350", Required());
    SaveScreenshot(*w, "page3-components-three-ticked");
}

// A click on the line's text selects it and shows its description but leaves the tick as it is,
// unlike ClickListBox.
TEST_F(ComponentPage, ClickingALineShowsItsDescriptionWithoutChangingTheTick) {
    ClickListLine(*w, 5);
    EXPECT_TRUE(w->ComponentList->Checked(5));
    EXPECT_EQ(5, w->ComponentList->ItemIndex());
    EXPECT_EQ(Catalogue[5].Description, WindowText(w->ComponentDescText->Handle()));
}

TEST_F(ComponentPage, TheSpaceBarChangesNeitherNextNorTheFigureUntilTheNextClickOrEntry) {
    for (int i = 1; i < 7; ++i) ClickListBox(*w, i);
    ClickListLine(*w, 0);
    ASSERT_EQ(w->ComponentList->Handle(), GetFocus());
    EXPECT_EQ(std::to_string(Catalogue[0].Size), Required());

    uitest::PressKey(VK_SPACE);
    EXPECT_FALSE(w->ComponentList->Checked(0));
    EXPECT_TRUE(NextEnabled());
    EXPECT_EQ(std::to_string(Catalogue[0].Size), Required());

    // Entering the list again brings both up to date.
    w->FocusControl(w->ComponentDestPath);
    Pump();
    w->FocusControl(w->ComponentList);
    Pump();
    EXPECT_FALSE(NextEnabled());
    EXPECT_EQ("0", Required());

    uitest::PressKey(VK_SPACE);
    EXPECT_TRUE(w->ComponentList->Checked(0));
    EXPECT_FALSE(NextEnabled());
    ClickListLine(*w, 0);
    EXPECT_TRUE(NextEnabled());
    EXPECT_EQ(std::to_string(Catalogue[0].Size), Required());
}

// A typed path enables Next even with nothing ticked, and each character reaches FDestDir.
TEST_F(ComponentPage, TypingAPathEnablesNextEvenWithNothingTicked) {
    UntickAll();
    ASSERT_FALSE(NextEnabled());
    Paste(*w->ComponentDestPath, "");
    uitest::TypeText(w->ComponentDestPath->Handle(), "C:\\Q");
    EXPECT_TRUE(NextEnabled());
    EXPECT_STREQ("C:\\Q", w->FDestDir.get());
}

// An empty field disables Next, while FDestDir keeps the last path and the available figure keeps
// that path's drive.
TEST_F(ComponentPage, EmptyingThePathDisablesNextAndKeepsTheBufferAndTheFigure) {
    Paste(*w->ComponentDestPath, "C:\\Elsewhere");
    const std::string figure = Available();
    Paste(*w->ComponentDestPath, "");
    EXPECT_FALSE(NextEnabled());
    EXPECT_STREQ("C:\\Elsewhere", w->FDestDir.get());
    EXPECT_EQ(figure, Available());
    // A click on the list with a line ticked enables Next again.
    ClickListLine(*w, 1);
    EXPECT_TRUE(NextEnabled());
    EXPECT_STREQ("C:\\Elsewhere", w->FDestDir.get());
}

// The field holds all 403 characters, but the buffer receives only the first 259.
TEST_F(ComponentPage, ALongPathReachesTheBufferCutTo259Characters) {
    const std::string path = "C:\\" + std::string(400, 'p');
    Paste(*w->ComponentDestPath, path);
    EXPECT_EQ(path, w->ComponentDestPath->Text());
    EXPECT_EQ(path.substr(0, 259), std::string(w->FDestDir.get()));
}

// The documentation sheet's edit writes the same buffer yet leaves the page's path field on the
// default.
TEST_F(ComponentPage, DocumentationSheetEditFeedsTheSameBuffer) {
    w->ebDocsDestination->SetText("C:\\Docs");
    Pump();
    EXPECT_STREQ("C:\\Docs", w->FDestDir.get());
    EXPECT_TRUE(NextEnabled());
    EXPECT_EQ(DefaultDestination, w->ComponentDestPath->Text());
}

// The free kilobytes of a root (or of the current drive for none) as Windows reports them now.
std::int64_t FreeKilobytesNow(const char* root) {
    // A null root makes GetDiskFreeSpaceExA report the current directory's disk; a failed query
    // gives -1, and the kilobytes are capped at the largest 32-bit value as the label's figure is.
    ULARGE_INTEGER available{};
    if (!GetDiskFreeSpaceExA(root, &available, nullptr, nullptr)) return -1;
    return std::min<std::int64_t>(static_cast<std::int64_t>(available.QuadPart / 1024),
                                  std::numeric_limits<std::int32_t>::max());
}

// Bit i of the drive mask stands for drive 'A' + i; the scan runs from Z down to D and returns 0
// if all of those are present.
char AbsentDriveLetter() {
    const DWORD drives = GetLogicalDrives();
    for (int i = 25; i >= 3; --i)
        if ((drives & (1u << i)) == 0) return static_cast<char>('A' + i);
    return 0;
}

struct TSpaceCase {
    std::string Path;
    const char* Root;  // the drive whose free space shows, "" for the current drive, null for none
};

class AvailableSpace : public ComponentPage, public testing::WithParamInterface<TSpaceCase> {};

// A path without a usable drive must show 0; the others must show close to the drive's free
// kilobytes.
TEST_P(AvailableSpace, ShowsTheFreeKilobytesOfThePathsDrive) {
    Paste(*w->ComponentDestPath, GetParam().Path);
    const std::string shown = Available();
    if (GetParam().Root == nullptr) {
        EXPECT_EQ("0", shown);
        return;
    }
    // An empty root means the current drive, passed as null.
    const char* root = *GetParam().Root ? GetParam().Root : nullptr;
    const std::int64_t now = FreeKilobytesNow(root);
    ASSERT_GT(now, 0);
    // Other programs write to the same disk meanwhile; the figure is near what Windows says.
    EXPECT_LT(std::llabs(std::atoll(shown.c_str()) - now), 262144) << shown << " vs " << now;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, AvailableSpace,
    testing::Values(TSpaceCase{"c:\\anything\\at all", "C:\\"}, TSpaceCase{"C:", "C:\\"},
                    TSpaceCase{"z:\\", "Z:\\"},
                    // "@" is drive number 0: the drive of the current directory.
                    TSpaceCase{"@:\\", ""}, TSpaceCase{"\\\\server\\share\\dir", nullptr},
                    TSpaceCase{"\\dir", nullptr}, TSpaceCase{"relative\\dir", nullptr},
                    TSpaceCase{"[:\\", nullptr}, TSpaceCase{"1:\\", nullptr},
                    TSpaceCase{std::string(1, AbsentDriveLetter()) + ":\\Quorvanta", nullptr}));

// The field holds C:\windows, then is emptied; the helper cancels the chooser, so nothing chosen
// can change the field.
TEST_F(ComponentPage, BrowseWithAnEmptyFieldRefillsItBeforeTheChooserOpens) {
    Paste(*w->ComponentDestPath, "C:\\windows");
    Paste(*w->ComponentDestPath, "");
    ASSERT_FALSE(NextEnabled());
    uitest::TDialogAnswerer person({uitest::TAnswer::Press("DirCancelBtn")});
    ClickButton(*w->BrowseBtn);
    const std::vector<uitest::TDialogRecord>& shown = person.Finish();
    EXPECT_EQ("", person.Error());
    ASSERT_EQ(1u, shown.size());
    // The one dialog that opened is the directory chooser.
    EXPECT_EQ(SetupDirFrm->Handle(), shown[0].window);
    // The chooser starts from the path field, so the field was refilled before it opened.
    EXPECT_EQ(0, lstrcmpiA("C:\\windows", SetupDirFrm->DirPathFld->Text().c_str()))
        << SetupDirFrm->DirPathFld->Text();
    EXPECT_EQ("C:\\windows", w->ComponentDestPath->Text());
    EXPECT_TRUE(NextEnabled());
    EXPECT_FALSE(IsWindowVisible(SetupDirFrm->Handle()));
}

// The click handlers are called directly: shortcuts-only clears install-to-disk and disables the
// four sheet controls.
TEST_F(ComponentPage, DocumentationRadioButtonsClearEachOtherAndSwitchTheSheetsControls) {
    const auto expectSheetControlsEnabled = [&](bool enabled) {
        for (formlib::TWinControl* c : {static_cast<formlib::TWinControl*>(w->bDocsDestBrowse),
                                        static_cast<formlib::TWinControl*>(w->ebDocsDestination),
                                        static_cast<formlib::TWinControl*>(w->lbAvSpaceNum),
                                        static_cast<formlib::TWinControl*>(w->lbReqSpaceNum)})
            EXPECT_EQ(enabled, c->Enabled()) << c->Name();
    };
    w->rbShortcutsOnlyClick(w->rbShortcutsOnly);
    EXPECT_FALSE(w->rbInstallToDisk->Checked());
    expectSheetControlsEnabled(false);
    // Ticking shortcuts-only first lets the install-to-disk handler be seen clearing it again.
    w->rbShortcutsOnly->SetChecked(true);
    w->rbInstallToDiskClick(w->rbInstallToDisk);
    EXPECT_FALSE(w->rbShortcutsOnly->Checked());
    expectSheetControlsEnabled(true);
}

}  // namespace

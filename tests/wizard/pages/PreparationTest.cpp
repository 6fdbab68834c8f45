// The wizard right after its creation: texts, lists, figures, the engine's option set and the first
// page; the missing text files, a failed default destination and a text file too big to show.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "SetupMsgs.h"
#include "Setupmain.h"
#include "UiTest.h"
#include "WizardBed.h"

namespace {

using wizardtest::Catalogue;
using wizardtest::CreateWizard;
using wizardtest::TWizardSetup;

// The line breaks in this text are "\n\r" pairs rather than "\r\n", and the text ends with seven
// of them; the check matches them exactly.
const char* const WelcomeText =
    "Welcome to the Quorvanta Server setup program.  This program will install the Quorvanta Server "
    "and Client for Windows on your computer.\n\r\n\rIt is strongly recommended that you exit all "
    "Windows programs before running this Setup program.\n\r\n\r\n\r\n\r\n\r\n\r\n\r";

// The engine script also hands out this options handle, so the recorded option calls name it; for
// example, 77 gives "set_option(&77,1001)".
TWizardSetup WithHandle(std::uint32_t handle) {
    TWizardSetup setup;
    setup.ScriptMore = [handle] { qvtest::Script().handle(handle).apply(); };
    return setup;
}

TEST(WizardPreparation, LeavesTheWizardHiddenOnTheWelcomePageWithEveryTextInPlace) {
    TSetupDialogFrm& w = CreateWizard(WithHandle(77));

    EXPECT_FALSE(w.Visible());
    EXPECT_EQ(&w, SetupDialogFrm);
    EXPECT_EQ("Quorvanta Server setup", w.Caption());
    EXPECT_EQ("Quorvanta Server setup", wizardtest::WindowText(w.Handle()));
    EXPECT_EQ("< &Back", w.Back->Caption());
    EXPECT_FALSE(w.Back->Visible());
    EXPECT_EQ("&Next >", w.next->Caption());
    EXPECT_TRUE(w.next->Visible());
    EXPECT_TRUE(w.next->Enabled());
    EXPECT_EQ("Cancel", w.Cancel->Caption());
    EXPECT_TRUE(w.Cancel->Visible());
    EXPECT_EQ(0, w.FCurrentPage);
    EXPECT_EQ(w.WelcomePage, w.SetupPageControl->ActivePage());
    EXPECT_EQ(nullptr, w.ActiveControl());
    // The hidden wizard takes no focus.
    const HWND focus = GetFocus();
    // The focus may be null or in another window; the check fails only when the focus is the
    // wizard itself or one of its child windows.
    EXPECT_FALSE(focus != nullptr && (focus == w.Handle() || IsChild(w.Handle(), focus)));

    EXPECT_EQ(WelcomeText, w.WelcomeText1->Caption());
    EXPECT_EQ(
        "The install.txt file contains important information on installing the Quorvanta Server.  "
        "Please take a few moments to read this file before proceeding with the install.",
        w.InstallText1->Caption());
    EXPECT_EQ(
        "Please read the following License Agreement.  Press the PAGE DOWN key to see the rest of "
        "the agreement.",
        w.LicenseText1->Caption());
    EXPECT_EQ(
        "Do you accept all the terms of the preceding License Agreement?  If you choose No, Setup "
        "will close.  To install the product you must accept this agreement.",
        w.LicenseText2->Caption());
    EXPECT_EQ("Select the components you wish to install.", w.ComponentText1->Caption());
    EXPECT_EQ("The Quorvanta Server and Client are now installed on your computer.",
              w.FinishText1->Caption());

    // All three wizard images load the same picture, 121 by 252 pixels; the documentation image
    // stays empty.
    for (formlib::TImage* image : {w.WelcomeWizardImg, w.ComponentWizardImg, w.FinishWizardImg}) {
        EXPECT_EQ("wizard" + PictureSuffix, image->Picture().Source());
        EXPECT_EQ(121, image->Picture().Width());
        EXPECT_EQ(252, image->Picture().Height());
    }
    EXPECT_TRUE(w.imDocsImage->Picture().Empty());

    // Seven catalogue components, all ticked, in catalogue order; the first is selected and its
    // description is shown. The required size is the sum of all catalogue sizes, because every
    // component is ticked.
    ASSERT_EQ(7, w.ComponentList->Count());
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(Catalogue[i].Name, w.ComponentList->Item(i));
        EXPECT_TRUE(w.ComponentList->Checked(i)) << i;
    }
    EXPECT_EQ(0, w.ComponentList->ItemIndex());
    EXPECT_EQ(Catalogue[0].Description, w.ComponentDescText->Caption());
    EXPECT_EQ(std::to_string(wizardtest::CatalogueSizeSum()), w.ComponentReqSizeLbl->Caption());

    EXPECT_EQ(wizardtest::DefaultDestination, w.ComponentDestPath->Text());
    EXPECT_STREQ(wizardtest::DefaultDestination, w.FDestDir.get());
    EXPECT_STREQ(wizardtest::SourceFolder().c_str(), w.FSourceDir.get());
    // EXPECT_STREQ treats a null pointer as different from "", so this also checks that
    // FUninstallInfo holds an empty string and not null.
    EXPECT_STREQ("", w.FUninstallInfo.get());

    // The engine calls in order: the default destination request, the clearing of the options,
    // which still names handle 0, then one set_option per component code in catalogue order, and
    // finally set_option with 1011.
    const std::vector<std::string> expected = {
        "get_info(1,0,260)",    "clear_options(&0)",    "set_option(&77,1001)", "set_option(&77,1002)",
        "set_option(&77,1003)", "set_option(&77,1007)", "set_option(&77,1015)", "set_option(&77,1013)",
        "set_option(&77,1014)", "set_option(&77,1011)"};
    EXPECT_EQ(expected, wizardtest::EngineLines());
    EXPECT_EQ(77u, w.FInstallOptions);
    EXPECT_TRUE(w.FServerChosen);
    EXPECT_FALSE(w.FRestartNeeded);
    EXPECT_FALSE(w.FCancelRequested);
    EXPECT_FALSE(w.FCancelling);

    // The documentation sheet stays as its definition gives it, and no sheet shows a tab.
    EXPECT_TRUE(w.rbInstallToDisk->Checked());
    EXPECT_FALSE(w.rbShortcutsOnly->Checked());
    EXPECT_FALSE(w.ebDocsDestination->Enabled());
    EXPECT_FALSE(w.bDocsDestBrowse->Enabled());
    // Six sheets: the five wizard pages, with the documentation sheet last at index 5.
    ASSERT_EQ(6, w.SetupPageControl->PageCount());
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(w.SetupPageControl->Page(i)->TabVisible) << i;
    EXPECT_EQ(w.tsDocsOptions, w.SetupPageControl->Page(5));

    std::string finish;
    // Joining the memo's lines with spaces lets the searches below find phrases wherever the lines
    // break.
    for (const std::string& line : w.mmFinishText->Lines()) finish += line + " ";
    EXPECT_EQ(6u, w.mmFinishText->Lines().size());
    EXPECT_NE(std::string::npos, finish.find("\"ReleaseNotes.pdf\""));
    EXPECT_NE(std::string::npos, finish.find("Adobe Acrobat Reader 3 With Search"));
    EXPECT_NE(std::string::npos, finish.find("\"Install Adobe Acrobat Reader\""));
}

// A caption equal to the label's name would be text that was never replaced. The window text must
// match Caption, so the control on screen shows it too.
TEST(WizardPreparation, ShowsNoPlaceholderCaption) {
    TSetupDialogFrm& w = CreateWizard();
    for (formlib::TLabel* label :
         {w.WelcomeText1, w.InstallText1, w.LicenseText1, w.LicenseText2, w.ComponentText1,
          w.ComponentDescText, w.ComponentAvailSizeLbl, w.ComponentReqSizeLbl, w.FinishText1}) {
        EXPECT_NE(label->Name(), label->Caption());
        EXPECT_FALSE(label->Caption().empty()) << label->Name();
        EXPECT_EQ(label->Caption(), wizardtest::WindowText(label->Handle())) << label->Name();
    }
    // The only difference from the real title is the capital S, so this catches a title with the
    // wrong case.
    EXPECT_NE("Quorvanta Server Setup", wizardtest::WindowText(w.Handle()));
}

TEST(WizardPreparation, ShowsEachTextFileLineByLineAndWrapsOnlyTheLicence) {
    TWizardSetup setup;
    const std::string longLine(300, 'n');
    // CRLF, a lone LF and a lone CR each end a line. The empty line, the tab and the leading
    // spaces stay as they are, so this text gives five lines.
    setup.InstallTxt = "First\tline\r\n\r\n  indented\n" + longLine + "\rlast";
    // The final CRLF adds no empty last line, so the licence has two lines.
    setup.LicenseTxt = "Clause 1\r\n" + longLine + "\r\n";
    TSetupDialogFrm& w = CreateWizard(setup);

    EXPECT_EQ((std::vector<std::string>{"First\tline", "", "  indented", longLine, "last"}),
              w.InstallTxtMemo->Lines());
    EXPECT_EQ((std::vector<std::string>{"Clause 1", longLine}), w.LicenseTxtMemo->Lines());
    // A wrapping edit has no horizontal scrolling; the installation notes keep their long lines.
    EXPECT_NE(0, GetWindowLongA(w.InstallTxtMemo->Handle(), GWL_STYLE) & ES_AUTOHSCROLL);
    EXPECT_EQ(0, GetWindowLongA(w.LicenseTxtMemo->Handle(), GWL_STYLE) & ES_AUTOHSCROLL);
    for (formlib::TMemo* memo : {w.InstallTxtMemo, w.LicenseTxtMemo}) {
        const LONG style = GetWindowLongA(memo->Handle(), GWL_STYLE);
        EXPECT_NE(0, style & ES_READONLY);
        EXPECT_NE(0, style & WS_VSCROLL);
        EXPECT_EQ("Courier New", memo->Font().Name);
        // The negative height gives the character height in logical units.
        EXPECT_EQ(-13, memo->Font().Height);
    }
}

// Which text files exist, and the lines expected in each memo.
struct TMissingFileCase {
    bool WithInstall;
    bool WithLicense;
    std::vector<std::string> InstallLines;
    std::vector<std::string> LicenseLines;
};

class WizardMissingTextFile : public testing::TestWithParam<TMissingFileCase> {};

TEST_P(WizardMissingTextFile, LeavesTheOneLineNoticeAndLoadsTheOther) {
    TWizardSetup setup;
    setup.WithInstallTxt = GetParam().WithInstall;
    setup.WithLicenseTxt = GetParam().WithLicense;
    TSetupDialogFrm& w = CreateWizard(setup);
    EXPECT_EQ(GetParam().InstallLines, w.InstallTxtMemo->Lines());
    EXPECT_EQ(GetParam().LicenseLines, w.LicenseTxtMemo->Lines());
    // The rest of the preparation ran.
    EXPECT_EQ("Quorvanta Server setup", w.Caption());
    // No handle is scripted here, so the last option call, which comes at the end of the
    // preparation, names handle 0.
    EXPECT_EQ("set_option(&0,1011)", wizardtest::EngineLines().back());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WizardMissingTextFile,
    testing::Values(
        TMissingFileCase{
            false, true, {"Could not find Install.txt file"}, {"Licence line one", "Licence line two"}},
        TMissingFileCase{
            true, false, {"Notes line one", "Notes line two"}, {"Could not find License.txt file"}},
        TMissingFileCase{
            false, false, {"Could not find Install.txt file"}, {"Could not find License.txt file"}}));

// With no destination and result 23, the default destination request fails. The engine's message
// 23 is then fetched once and shown in a single box that has only an OK button.
TEST(WizardPreparation, ShowsTheEngineMessageOnceWhenTheDefaultDestinationFails) {
    TWizardSetup setup;
    setup.Destination.reset();
    setup.DestinationResult = 23;
    setup.ScriptMore = [] {
        qvtest::Script().message(23, "No default destination is known.").handle(5).apply();
    };
    // The answerer presses OK on the box that creation shows. Finish gives the dialogs it saw, and
    // Error is expected to be empty.
    uitest::TDialogAnswerer person({uitest::TAnswer::Press("OK")});
    TSetupDialogFrm& w = CreateWizard(setup);
    const std::vector<uitest::TDialogRecord>& shown = person.Finish();

    EXPECT_EQ("", person.Error());
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ(2, shown[0].dialogType);
    EXPECT_EQ("No default destination is known.", shown[0].text);
    ASSERT_EQ(1u, shown[0].buttons.size());
    EXPECT_EQ("OK", shown[0].buttons[0].name);

    const std::vector<std::string> lines = wizardtest::EngineLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ("get_info(1,0,260)", lines[0]);
    EXPECT_EQ("get_message(0,23,300)", lines[1]);
    // Counting every get_message call makes sure the message is fetched, and so shown, only once.
    EXPECT_EQ(1, std::count_if(lines.begin(), lines.end(),
                               [](const std::string& l) { return l.rfind("get_message", 0) == 0; }));
    EXPECT_EQ("set_option(&5,1011)", lines.back());

    // After the failure, the destination stays empty and the available size reads "0"; the other
    // preparation still runs.
    EXPECT_STREQ("", w.FDestDir.get());
    EXPECT_EQ("", w.ComponentDestPath->Text());
    EXPECT_EQ("0", w.ComponentAvailSizeLbl->Caption());
    EXPECT_EQ("Quorvanta Server setup", w.Caption());
    EXPECT_EQ(0, w.FCurrentPage);
    EXPECT_EQ(w.WelcomePage, w.SetupPageControl->ActivePage());
    EXPECT_EQ(std::to_string(wizardtest::CatalogueSizeSum()), w.ComponentReqSizeLbl->Caption());
}

// "C:\" followed by 300 characters is 303 bytes, more than the 260-byte request buffer. What is
// kept is 259 characters, which leaves room for the terminating NUL.
TEST(WizardPreparation, CutsADefaultDestinationThatFillsTheWholeBuffer) {
    TWizardSetup setup;
    setup.Destination.reset();
    setup.ScriptMore = [] {
        qvtest::Script().infoBytes(InfoDestination, 0, "C:\\" + std::string(300, 'd')).apply();
    };
    TSetupDialogFrm& w = CreateWizard(setup);
    EXPECT_EQ(259u, std::string(w.FDestDir.get()).size());
    EXPECT_EQ(std::string(w.FDestDir.get()), w.ComponentDestPath->Text());
}

TEST(WizardPreparation, LoadsAHugeBinaryFileWithoutHanging) {
    TWizardSetup setup;
    std::string binary(12 * 1024 * 1024, '\0');
    // Multiplying by the odd 7919 and keeping the low byte gives every byte value in each run of
    // 256 bytes, so the file has NULs, CRs and LFs; it starts with a NUL.
    for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>((i * 7919) & 0xFF);
    setup.InstallTxt = binary;
    const auto start = std::chrono::steady_clock::now();
    TSetupDialogFrm& w = CreateWizard(setup);
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
    // Creating the wizard must take less than a minute even with a 12 MiB file.
    EXPECT_LT(seconds.count(), 60);
    const std::string text = w.InstallTxtMemo->Text();
    // The memo holds less than the whole file.
    EXPECT_LT(text.size(), binary.size());
    // The memo shows the file's start, a NUL as a blank.
    std::string firstLine = binary.substr(0, binary.find_first_of("\r\n"));
    std::replace(firstLine.begin(), firstLine.end(), '\0', ' ');
    ASSERT_FALSE(w.InstallTxtMemo->Lines().empty());
    EXPECT_EQ(w.InstallTxtMemo->Lines().front(), firstLine);
    EXPECT_EQ((std::vector<std::string>{"Licence line one", "Licence line two"}), w.LicenseTxtMemo->Lines());
    wizardtest::RemoveSourceFile("install.txt");
}

}  // namespace

namespace {

// The size that a label's text takes with the label's own font, wrapped at its width when it wraps.
SIZE TextSize(formlib::TLabel& label, const std::string& text) {
    // Selects the label's own font, from WM_GETFONT, into the label's device context so the text
    // is measured in that font; the old object goes back before the context is released.
    HDC dc = GetDC(label.Handle());
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(label.Handle(), WM_GETFONT, 0, 0)));
    // A width of 0 with DT_SINGLELINE measures the natural width of one line; for a wrapping
    // label, DT_WORDBREAK measures the height at the label's width. DT_CALCRECT only measures and
    // draws nothing.
    RECT rect{0, 0, label.WordWrap ? label.Width() : 0, 0};
    DrawTextA(dc, text.c_str(), -1, &rect,
              DT_CALCRECT | DT_EXPANDTABS | (label.WordWrap ? DT_WORDBREAK : DT_SINGLELINE));
    SelectObject(dc, old);
    ReleaseDC(label.Handle(), dc);
    return SIZE{rect.right, rect.bottom};
}

TEST(WizardLayout, EveryTextFitsItsLabel) {
    TSetupDialogFrm& w = CreateWizard();
    std::vector<std::pair<formlib::TLabel*, std::string>> texts;
    for (formlib::TLabel* label : {w.WelcomeText1, w.InstallText1, w.LicenseText1, w.LicenseText2,
                                   w.ComponentText1, w.FinishText1, w.Label10, w.Label12, w.Label1, w.Label2})
        texts.emplace_back(label, label->Caption());
    for (const wizardtest::TComponentData& c : Catalogue)
        texts.emplace_back(w.ComponentDescText, c.Description);
    // The widest 32-bit values, 10 digits and 11 characters with the minus sign, stand in for any
    // size that the labels may show.
    texts.emplace_back(w.ComponentAvailSizeLbl, "2147483647");
    texts.emplace_back(w.ComponentReqSizeLbl, "-2147483648");
    // Each text must fit inside its label's width and height; a failure names the label and the
    // text.
    for (auto& [label, text] : texts) {
        const SIZE size = TextSize(*label, text);
        EXPECT_LE(size.cx, label->Width()) << label->Name() << ": " << text;
        EXPECT_LE(size.cy, label->Height()) << label->Name() << ": " << text;
    }
}

}  // namespace

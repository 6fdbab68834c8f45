// The wizard's creation prepares the whole run; its destruction releases the path buffers.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "SetupMsgs.h"
#include "Setupdialog.h"
#include "Setupmain.h"

namespace {

const char* const WelcomeText =
    "Welcome to the Quorvanta Server setup program.  This program will install the Quorvanta "
    "Server and Client for Windows on your computer.\n\r\n\rIt is strongly recommended that you "
    "exit all Windows programs before running this Setup program.\n\r\n\r\n\r\n\r\n\r\n\r\n\r";
const char* const InstallText =
    "The install.txt file contains important information on installing the Quorvanta Server.  "
    "Please take a few moments to read this file before proceeding with the install.";
const char* const LicenseIntroText =
    "Please read the following License Agreement.  Press the PAGE DOWN key to see the rest of the "
    "agreement.";
const char* const LicenseQuestionText =
    "Do you accept all the terms of the preceding License Agreement?  If you choose No, Setup will "
    "close.  To install the product you must accept this agreement.";
const char* const ComponentText = "Select the components you wish to install.";
const char* const FinishText = "The Quorvanta Server and Client are now installed on your computer.";

// A path buffer that holds an empty text from the start, so that it reads as a text before anything
// is written into it.
std::unique_ptr<char[]> NewPathBuffer() {
    auto buffer = std::make_unique<char[]>(PathBufferSize);
    buffer[0] = '\0';
    return buffer;
}

// The directory of the running program, with its trailing backslash, cut to the buffer's size.
void FillSourceDir(char* buffer) {
    // 32768 characters covers the longest Windows path. One place is held back, so the name stays
    // terminated even when GetModuleFileNameA fills the buffer.
    std::vector<char> path(32768, '\0');
    DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size() - 1));
    std::string dir(path.data(), std::min<std::size_t>(length, path.size() - 1));
    std::size_t slash = dir.find_last_of("\\/");
    // Cutting at slash + 1 keeps the backslash; a name with no separator yields an empty
    // directory.
    dir = slash == std::string::npos ? std::string() : dir.substr(0, slash + 1);
    CopyToPathBuffer(buffer, dir);
}

// The memo shows the file's lines, or the one-line notice when it cannot be read.
void LoadTextFile(formlib::TMemo& memo, const std::string& path, const char* notice) {
    // Only std::exception is caught, and the notice replaces any lines already in the memo.
    try {
        memo.LoadFromFile(path);
    } catch (const std::exception&) {
        memo.ClearLines();
        memo.AddLine(notice);
    }
}

void LoadSidePicture(formlib::TImage& image) { image.LoadFromResourceName("wizard" + PictureSuffix); }

}  // namespace

// Copies at most PathBufferSize - 1 characters and always writes the terminator, so a longer text
// is cut instead of overrunning the buffer.
void CopyToPathBuffer(char* buffer, const std::string& text) {
    std::size_t length = std::min<std::size_t>(text.size(), PathBufferSize - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

// The order matters. FSourceDir is filled before the text files are loaded, FDestDir before the
// path field and the free-space figure, and the ticks before BuildInstallOptions reads them.
void TSetupDialogFrm::FormCreate(formlib::TObject*) {
    FSourceDir = NewPathBuffer();
    FillSourceDir(FSourceDir.get());

    // Pages 0 and 1 both advance unconditionally through InfoPageCheck.
    SetupPages[0].reset(TSetupPage::CreateFirst("Quorvanta Server setup", InfoPageCheck, WelcomePage));
    SetupPages[1].reset(
        TSetupPage::CreateStandard("Important installation information", InfoPageCheck, InstallTxtPage));
    // No is this page's Cancel caption, so refusing goes through CancelClick to the backdrop's
    // exit question.
    SetupPages[2].reset(TSetupPage::CreateFull("Software License Agreement", "< &Back", true,
                                               LicensePageCheck, "Yes", true, "No", true, LicenseTxtMemo,
                                               LicensePage));
    SetupPages[3].reset(TSetupPage::CreateFull("Quorvanta component selection", "< &Back", true,
                                               ComponentsPageCheck, "&Install", true, "Cancel", true,
                                               ComponentList, ComponentsPage));
    // Back and Cancel are hidden and focus goes to next. FinishPageCheck returns false, so Next
    // never moves beyond this entry.
    SetupPages[4].reset(TSetupPage::CreateFull("Quorvanta Server setup complete", "< &Back", false,
                                               FinishPageCheck, "&Finish", true, "Cancel", false, next,
                                               FinishPage));

    // The callbacks read these flags during the engine run, so each run starts with them cleared.
    FRestartNeeded = false;
    FCancelRequested = false;
    FCancelling = false;
    FInstallOptions = 0;

    FDestDir = NewPathBuffer();
    // A non-zero result is shown, but creation continues with whatever the buffer holds.
    std::int32_t result = qvs_install_get_info(InfoDestination, 0, FDestDir.get(), PathBufferSize);
    // Whatever the engine wrote, the buffer reads as a text of at most 259 characters.
    FDestDir[PathBufferSize - 1] = '\0';
    if (result != 0) ShowInstallMessage(result);

    FUninstallInfo = NewPathBuffer();

    WelcomeText1->SetCaption(WelcomeText);
    LoadSidePicture(*WelcomeWizardImg);

    const std::string source = FSourceDir.get();
    InstallText1->SetCaption(InstallText);
    LoadTextFile(*InstallTxtMemo, source + "\\install.txt", "Could not find Install.txt file");

    LicenseText1->SetCaption(LicenseIntroText);
    LicenseText2->SetCaption(LicenseQuestionText);
    LoadTextFile(*LicenseTxtMemo, source + "\\license.txt", "Could not find License.txt file");

    ComponentText1->SetCaption(ComponentText);
    ComponentList->Clear();
    for (const auto& name : ComponentNames) ComponentList->Add(name);
    LoadSidePicture(*ComponentWizardImg);
    // Every component starts ticked, and row 0 is then selected so that its description shows.
    for (int i = 0; i < ComponentList->Count(); ++i) ComponentList->SetChecked(i, true);
    ComponentList->SetItemIndex(0);
    ShowSelectedDescription();

    ComponentDestPath->SetText(FDestDir.get());

    ShowAvailableSpace(FDestDir.get());
    ShowRequiredSpace();

    // Built once here so that FInstallOptions holds a set before Install is pressed.
    // ComponentsPageCheck rebuilds it from the ticks at that moment.
    BuildInstallOptions();

    FinishText1->SetCaption(FinishText);
    LoadSidePicture(*FinishWizardImg);

    FCurrentPage = 0;
    // The sheet is made active before ShowPage, which focuses a control only when that control is
    // visible and enabled.
    SetupPageControl->SetActivePage(WelcomePage);
    ShowPage(0);
}

// Releases the three buffers; after this, the buffer pointers are empty.
void TSetupDialogFrm::FormDestroy(formlib::TObject*) {
    FSourceDir.reset();
    FDestDir.reset();
    FUninstallInfo.reset();
}

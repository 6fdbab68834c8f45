// The wizard: the five pages as sheets of a page control with hidden tabs, Back, Next and Cancel
// below them; it prepares the run, drives the install and does the finishing work. Its fields are
// read and written by the backdrop, the chooser, the closing rules and the engine callbacks.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Formlib.h"
#include "QVInstall.h"
#include "SetupPage.h"

class TSetupDialogFrm : public formlib::TForm {
public:
    static const char* DefinitionName() { return "TSETUPDIALOGFRM"; }
    static void Bind(formlib::TBinder& b, TSetupDialogFrm& f);

    formlib::TPageControl* SetupPageControl = nullptr;
    formlib::TButton* Back = nullptr;
    formlib::TButton* next = nullptr;
    formlib::TButton* Cancel = nullptr;

    formlib::TTabSheet* WelcomePage = nullptr;
    formlib::TLabel* WelcomeText1 = nullptr;
    formlib::TPanel* WelcomeImagePanel = nullptr;
    formlib::TImage* WelcomeWizardImg = nullptr;

    formlib::TTabSheet* InstallTxtPage = nullptr;
    formlib::TLabel* InstallText1 = nullptr;
    formlib::TMemo* InstallTxtMemo = nullptr;

    formlib::TTabSheet* LicensePage = nullptr;
    formlib::TLabel* LicenseText1 = nullptr;
    formlib::TMemo* LicenseTxtMemo = nullptr;
    formlib::TLabel* LicenseText2 = nullptr;

    formlib::TTabSheet* ComponentsPage = nullptr;
    formlib::TLabel* ComponentText1 = nullptr;
    formlib::TPanel* ComponentImagePanel = nullptr;
    formlib::TImage* ComponentWizardImg = nullptr;
    formlib::TCheckListBox* ComponentList = nullptr;
    formlib::TGroupBox* ComponenetDescGrp = nullptr;
    formlib::TLabel* ComponentDescText = nullptr;
    formlib::TGroupBox* ComponentDestGrp = nullptr;
    formlib::TButton* BrowseBtn = nullptr;
    formlib::TEdit* ComponentDestPath = nullptr;
    formlib::TLabel* Label10 = nullptr;
    formlib::TLabel* ComponentAvailSizeLbl = nullptr;
    formlib::TLabel* Label2 = nullptr;
    formlib::TLabel* Label12 = nullptr;
    formlib::TLabel* ComponentReqSizeLbl = nullptr;
    formlib::TLabel* Label1 = nullptr;

    formlib::TTabSheet* FinishPage = nullptr;
    formlib::TLabel* FinishText1 = nullptr;
    formlib::TPanel* FinishImagePanel = nullptr;
    formlib::TImage* FinishWizardImg = nullptr;
    formlib::TMemo* mmFinishText = nullptr;

    formlib::TTabSheet* tsDocsOptions = nullptr;
    formlib::TPanel* pnDocsOptions = nullptr;
    formlib::TImage* imDocsImage = nullptr;
    formlib::TGroupBox* gbDocsInstallMethod = nullptr;
    formlib::TRadioButton* rbInstallToDisk = nullptr;
    formlib::TRadioButton* rbShortcutsOnly = nullptr;
    formlib::TGroupBox* gbDocInstallLocation = nullptr;
    formlib::TEdit* ebDocsDestination = nullptr;
    formlib::TButton* bDocsDestBrowse = nullptr;
    formlib::TLabel* lbAvSpave = nullptr;
    formlib::TLabel* lbReqSpace = nullptr;
    formlib::TLabel* lbAvSpaceNum = nullptr;
    formlib::TLabel* lbReqSpaceNum = nullptr;
    formlib::TLabel* lbAvK = nullptr;
    formlib::TLabel* lbReqK = nullptr;

    // Preparation and end of the run.
    void FormCreate(formlib::TObject* Sender);
    void FormDestroy(formlib::TObject* Sender);

    // Pages and navigation.
    void ShowPage(std::int32_t Index);
    void BackClick(formlib::TObject* Sender);
    void NextClick(formlib::TObject* Sender);

    // Engine results shown to the person; returns the dialog's answer.
    formlib::TModalResult ShowInstallMessage(std::int32_t Code);

    // Component page.
    void ComponentListClick(formlib::TObject* Sender);
    void ShowSelectedDescription();
    void UpdateNextButton();
    void ShowRequiredSpace();
    void BrowseBtnClick(formlib::TObject* Sender);
    void ComponentDestPathChange(formlib::TObject* Sender);
    void ShowAvailableSpace(const std::string& path);
    void rbInstallToDiskClick(formlib::TObject* Sender);
    void rbShortcutsOnlyClick(formlib::TObject* Sender);

    // Install run and finishing work.
    void BuildInstallOptions();
    bool RunInstall();
    void CreateShortcuts(const char* Dest);
    void CreateUninstallEntry();
    void StartVellard();

    // Closing.
    void CancelClick(formlib::TObject* Sender);
    void FormCloseQuery(formlib::TObject* Sender, bool& CanClose);

    std::int32_t FCurrentPage = 0;
    bool FRestartNeeded = false;
    bool FServerChosen = false;
    TInstallOptions FInstallOptions = 0;
    // The three path buffers: PathBufferSize bytes each, NUL-terminated, allocated by FormCreate and
    // released by FormDestroy.
    std::unique_ptr<char[]> FSourceDir;
    std::unique_ptr<char[]> FDestDir;
    std::unique_ptr<char[]> FUninstallInfo;
    bool FCancelRequested = false;
    bool FCancelling = false;
};

extern TSetupDialogFrm* SetupDialogFrm;

// The five page descriptors, filled once by the wizard's creation; never released before the end.
extern std::array<std::unique_ptr<TSetupPage>, 5> SetupPages;

// The catalogue indexes of the ticked lines of the component list, first to last: line i shows
// component i.
std::vector<std::size_t> TickedComponents(const formlib::TCheckListBox& list);

// Copies a text into a path buffer, cut to its first PathBufferSize - 1 characters and the NUL.
void CopyToPathBuffer(char* Buffer, const std::string& Text);
// The free-space figure of a drive: its free bytes in kilobytes, 0 when the query failed (-1), and
// the largest figure the label holds for 2 TB or more.
std::int32_t FreeSpaceKilobytes(std::int64_t FreeBytes);

// Next checks of the pages.
bool InfoPageCheck();
bool LicensePageCheck();
bool ComponentsPageCheck();
bool FinishPageCheck();

// The engine's callbacks during execute.
std::int32_t QVAPI InstallErrorCallback(std::int32_t Code, std::uint32_t Context, const char* Detail);
std::int32_t QVAPI InstallStatusCallback(std::int32_t Percent, std::uint32_t Context, const char* Text);

// The wizard's instance, its page table, and the names by which its form definition reaches its
// controls and handlers.
#include "Setupdialog.h"

// Dereferenced without a check by the engine callbacks and by ComponentsPageCheck, so it must
// point at the wizard before either of them runs.
TSetupDialogFrm* SetupDialogFrm = nullptr;
// One entry per wizard page, in the order Back and Next walk them. FormCreate fills indexes 0 to
// 4, and NextClick stops at the table's size, so the last entry is never passed.
std::array<std::unique_ptr<TSetupPage>, 5> SetupPages;

// Each quoted name must match the form definition's name exactly, spelling included, or the member
// stays unconnected. Field ties a member to a control of that name, and Event ties a handler name
// to a member function called on f.
void TSetupDialogFrm::Bind(formlib::TBinder& b, TSetupDialogFrm& f) {
    b.Field("SetupPageControl", f.SetupPageControl);
    b.Field("Back", f.Back);
    b.Field("next", f.next);
    b.Field("Cancel", f.Cancel);

    b.Field("WelcomePage", f.WelcomePage);
    b.Field("WelcomeText1", f.WelcomeText1);
    b.Field("WelcomeImagePanel", f.WelcomeImagePanel);
    b.Field("WelcomeWizardImg", f.WelcomeWizardImg);

    b.Field("InstallTxtPage", f.InstallTxtPage);
    b.Field("InstallText1", f.InstallText1);
    b.Field("InstallTxtMemo", f.InstallTxtMemo);

    b.Field("LicensePage", f.LicensePage);
    b.Field("LicenseText1", f.LicenseText1);
    b.Field("LicenseTxtMemo", f.LicenseTxtMemo);
    b.Field("LicenseText2", f.LicenseText2);

    b.Field("ComponentsPage", f.ComponentsPage);
    b.Field("ComponentText1", f.ComponentText1);
    b.Field("ComponentImagePanel", f.ComponentImagePanel);
    b.Field("ComponentWizardImg", f.ComponentWizardImg);
    b.Field("ComponentList", f.ComponentList);
    b.Field("ComponenetDescGrp", f.ComponenetDescGrp);
    b.Field("ComponentDescText", f.ComponentDescText);
    b.Field("ComponentDestGrp", f.ComponentDestGrp);
    b.Field("BrowseBtn", f.BrowseBtn);
    b.Field("ComponentDestPath", f.ComponentDestPath);
    b.Field("Label10", f.Label10);
    b.Field("ComponentAvailSizeLbl", f.ComponentAvailSizeLbl);
    b.Field("Label2", f.Label2);
    b.Field("Label12", f.Label12);
    b.Field("ComponentReqSizeLbl", f.ComponentReqSizeLbl);
    b.Field("Label1", f.Label1);

    b.Field("FinishPage", f.FinishPage);
    b.Field("FinishText1", f.FinishText1);
    b.Field("FinishImagePanel", f.FinishImagePanel);
    b.Field("FinishWizardImg", f.FinishWizardImg);
    b.Field("mmFinishText", f.mmFinishText);

    // On this sheet the two radio buttons exclude each other through their click handlers, which
    // also switch the destination, browse and space controls below them.
    b.Field("tsDocsOptions", f.tsDocsOptions);
    b.Field("pnDocsOptions", f.pnDocsOptions);
    b.Field("imDocsImage", f.imDocsImage);
    b.Field("gbDocsInstallMethod", f.gbDocsInstallMethod);
    b.Field("rbInstallToDisk", f.rbInstallToDisk);
    b.Field("rbShortcutsOnly", f.rbShortcutsOnly);
    b.Field("gbDocInstallLocation", f.gbDocInstallLocation);
    b.Field("ebDocsDestination", f.ebDocsDestination);
    b.Field("bDocsDestBrowse", f.bDocsDestBrowse);
    b.Field("lbAvSpave", f.lbAvSpave);
    b.Field("lbReqSpace", f.lbReqSpace);
    b.Field("lbAvSpaceNum", f.lbAvSpaceNum);
    b.Field("lbReqSpaceNum", f.lbReqSpaceNum);
    b.Field("lbAvK", f.lbAvK);
    b.Field("lbReqK", f.lbReqK);

    // FormCreate must run before any page is shown, because it fills SetupPages, the path buffers
    // and the option set that the other handlers read.
    b.Event("FormCreate", f, &TSetupDialogFrm::FormCreate);
    b.Event("FormDestroy", f, &TSetupDialogFrm::FormDestroy);
    // Registered through CloseQuery rather than Event because this handler also takes the bool&
    // CanClose argument.
    b.CloseQuery("FormCloseQuery", f, &TSetupDialogFrm::FormCloseQuery);
    b.Event("BackClick", f, &TSetupDialogFrm::BackClick);
    b.Event("NextClick", f, &TSetupDialogFrm::NextClick);
    b.Event("CancelClick", f, &TSetupDialogFrm::CancelClick);
    b.Event("ComponentListClick", f, &TSetupDialogFrm::ComponentListClick);
    b.Event("BrowseBtnClick", f, &TSetupDialogFrm::BrowseBtnClick);
    b.Event("ComponentDestPathChange", f, &TSetupDialogFrm::ComponentDestPathChange);
    b.Event("rbInstallToDiskClick", f, &TSetupDialogFrm::rbInstallToDiskClick);
    b.Event("rbShortcutsOnlyClick", f, &TSetupDialogFrm::rbShortcutsOnlyClick);
}

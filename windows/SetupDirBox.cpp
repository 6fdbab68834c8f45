#include "SetupDirBox.h"

#include <cstdint>

#include "Setupdialog.h"

TSetupDirFrm* SetupDirFrm = nullptr;

namespace {

// The chooser keeps the wizard's path field in its Tag; both forms live until the program ends.
formlib::TEdit* WizardPathField(const TSetupDirFrm& form) {
    return reinterpret_cast<formlib::TEdit*>(form.Tag);
}

}  // namespace

void TSetupDirFrm::Bind(formlib::TBinder& b, TSetupDirFrm& f) {
    b.Field("DirDriveComboBox", f.DirDriveComboBox);
    b.Field("DirDirectoryListBox", f.DirDirectoryListBox);
    b.Field("DirPathFld", f.DirPathFld);
    b.Field("DirText", f.DirText);
    b.Field("DirPathlbl", f.DirPathlbl);
    b.Field("DirDirectoryLbl", f.DirDirectoryLbl);
    b.Field("DirDrivesLbl", f.DirDrivesLbl);
    b.Field("DirOKBtn", f.DirOKBtn);
    b.Field("DirCancelBtn", f.DirCancelBtn);
    b.Event("DirDirectoryListBoxChange", f, &TSetupDirFrm::DirDirectoryListBoxChange);
    b.Event("FormShow", f, &TSetupDirFrm::FormShow);
    b.Event("DirOKBtnClick", f, &TSetupDirFrm::DirOKBtnClick);
    b.Event("DirDriveComboBoxChange", f, &TSetupDirFrm::DirDriveComboBoxChange);
    b.Event("FormCreate", f, &TSetupDirFrm::FormCreate);
}

void TSetupDirFrm::FormCreate(formlib::TObject*) {
    Tag = reinterpret_cast<std::intptr_t>(SetupDialogFrm->ComponentDestPath);
}

void TSetupDirFrm::FormShow(formlib::TObject*) {
    DirPathFld->SetText(WizardPathField(*this)->Text());
    CheckDirPath(false);
}

// The wizard receives the text as typed: the check may have moved the tree and the field to an
// ancestor of a directory that does not exist yet.
void TSetupDirFrm::DirOKBtnClick(formlib::TObject*) {
    const std::string typed = DirPathFld->Text();
    if (CheckDirPath(true)) {
        WizardPathField(*this)->SetText(typed);
        Close();
    } else {
        FocusControl(DirPathFld);
    }
}

void TSetupDirFrm::DirDirectoryListBoxChange(formlib::TObject*) {
    DirDriveComboBox->SetDrive(DirDirectoryListBox->Drive());
    DirPathFld->SetText(DirDirectoryListBox->Directory());
}

// The box is not linked to the tree, so a refused or unreachable drive puts the box back; that
// runs this handler once more for the previous drive, where the tree already stands.
void TSetupDirFrm::DirDriveComboBoxChange(formlib::TObject*) {
    const char previous = DirDirectoryListBox->Drive();
    const char chosen = DirDriveComboBox->Drive();
    if (!CheckDriveType(std::string(1, chosen) + ":", true)) {
        DirDriveComboBox->SetDrive(previous);
        return;
    }
    bool entered = true;
    try {
        DirDirectoryListBox->SetDrive(chosen);
    } catch (const formlib::EInOutError&) {
        entered = false;
    }
    if (!entered) DirDriveComboBox->SetDrive(previous);
}

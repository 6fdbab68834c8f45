// The directory chooser: the person picks the destination in a directory tree, a drive box or a
// path field; OK checks the path and writes it into the wizard's path field.
#pragma once

#include <string>

#include "Formlib.h"

class TSetupDirFrm : public formlib::TForm {
public:
    static const char* DefinitionName() { return "TSETUPDIRFRM"; }
    static void Bind(formlib::TBinder& b, TSetupDirFrm& f);

    formlib::TDriveComboBox* DirDriveComboBox = nullptr;
    formlib::TDirectoryListBox* DirDirectoryListBox = nullptr;
    formlib::TEdit* DirPathFld = nullptr;
    formlib::TLabel* DirText = nullptr;
    formlib::TLabel* DirPathlbl = nullptr;
    formlib::TLabel* DirDirectoryLbl = nullptr;
    formlib::TLabel* DirDrivesLbl = nullptr;
    formlib::TButton* DirOKBtn = nullptr;
    formlib::TButton* DirCancelBtn = nullptr;

    void DirDirectoryListBoxChange(formlib::TObject* Sender);
    void FormShow(formlib::TObject* Sender);
    void DirOKBtnClick(formlib::TObject* Sender);
    void DirDriveComboBoxChange(formlib::TObject* Sender);
    void FormCreate(formlib::TObject* Sender);

    bool CheckDirPath(bool ShowMessages);
    // True exactly for removable and fixed drives; also the wizard's test of the destination drive.
    bool CheckDriveType(const std::string& Drive, bool ShowMessages);
};

extern TSetupDirFrm* SetupDirFrm;

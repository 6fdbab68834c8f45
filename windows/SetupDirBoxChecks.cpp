// The chooser's drive-type and path checks.
#include <windows.h>

#include "DrivePart.h"
#include "SetupDirBox.h"

namespace {

const char* const UnknownDriveMessage =
    "The drive type could not be recognized.\n\r\n\rPlease ensure that the drive exists, and\n\r"
    "is a valid read/write media.";
const char* const NetworkDriveMessage = "Installing to a network device is not supported.";
const char* const CdromDriveMessage = "Installing to a CDROM device is not supported.";
const char* const RamdiskDriveMessage = "Installing to a RAMDISK device is not supported.";
const char* const PathMessage =
    "The path name could not be recognized.\n\r\n\r"
    "Please ensure that it is a valid path name which\n\r"
    "does not contain any of the following characters:\n\r\n\r"
    "                      \\ / : * ? \" < > |\n\r";

// The message for a drive type that is refused with one, or nullptr.
const char* RefusalMessage(UINT driveType) {
    switch (driveType) {
    case DRIVE_UNKNOWN:
        return UnknownDriveMessage;
    case DRIVE_REMOTE:
        return NetworkDriveMessage;
    case DRIVE_CDROM:
        return CdromDriveMessage;
    case DRIVE_RAMDISK:
        return RamdiskDriveMessage;
    default:
        return nullptr;
    }
}

void ShowError(const char* text) { formlib::MessageDlg(text, formlib::TMsgDlgType::mtError, formlib::mbOK); }

}  // namespace

// An empty drive text asks for the root of the current directory by a null root, which Windows
// defines as exactly that; Wine takes a bare backslash for a fixed drive whatever the current drive.
bool TSetupDirFrm::CheckDriveType(const std::string& Drive, bool ShowMessages) {
    const std::string root = Drive + "\\";
    const UINT driveType = ::GetDriveTypeA(Drive.empty() ? nullptr : root.c_str());
    if (driveType == DRIVE_REMOVABLE || driveType == DRIVE_FIXED) return true;
    const char* message = RefusalMessage(driveType);
    if (ShowMessages && message != nullptr) ShowError(message);
    return false;
}

// Climbs from the typed path towards its drive until the tree can enter a directory, so that a
// destination that does not exist yet passes when one of its ancestors exists.
bool TSetupDirFrm::CheckDirPath(bool ShowMessages) {
    std::string path = DirPathFld->Text();
    if (!CheckDriveType(DrivePart(path), ShowMessages)) {
        DirDirectoryListBox->SetDirectory("C:\\");
        DirDriveComboBox->SetDrive(DirDirectoryListBox->Drive());
        DirPathFld->SetText(DirDirectoryListBox->Directory());
        return false;
    }
    for (;;) {
        try {
            DirDirectoryListBox->SetDirectory(path);
            return true;
        } catch (const formlib::EInOutError&) {
        }
        const auto lastBackslash = path.rfind('\\');
        const std::size_t position = lastBackslash == std::string::npos ? 0 : lastBackslash + 1;
        if (position <= 2) {
            if (ShowMessages) ShowError(PathMessage);
            DirDirectoryListBox->SetDirectory("C:\\");
            DirDriveComboBox->SetDrive(DirDirectoryListBox->Drive());
            return false;
        }
        path.resize(position - 1);
    }
}

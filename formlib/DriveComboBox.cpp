// The drive box: one entry per drive of the computer, its letter and its volume name or kind.
#include <algorithm>
#include <cctype>

#include "Application.h"
#include "FileCtrls.h"
#include "FormDefinition.h"

namespace formlib {

namespace {

// Removable and CD-ROM drives are not asked for a volume name: without a medium that is slow or fails.
std::string DriveDescription(char letter) {
    std::string root = std::string(1, letter) + ":\\";
    // Removable, CD-ROM and network drives are described by their type alone. Fixed and RAM drives
    // get their volume label in brackets, or nothing when the label is empty or the call fails.
    switch (::GetDriveTypeA(root.c_str())) {
    case DRIVE_REMOVABLE:
        return "[removable]";
    case DRIVE_CDROM:
        return "[CD-ROM]";
    case DRIVE_REMOTE:
        return "[network]";
    case DRIVE_FIXED:
    case DRIVE_RAMDISK: {
        char volume[MAX_PATH + 1] = {};
        // A failing drive returns an error instead of showing the system's error box; the previous
        // mode is restored right after.
        UINT oldMode = ::SetErrorMode(SEM_FAILCRITICALERRORS);
        BOOL known = ::GetVolumeInformationA(root.c_str(), volume, sizeof volume, nullptr, nullptr, nullptr,
                                             nullptr, 0);
        ::SetErrorMode(oldMode);
        return known && volume[0] != '\0' ? std::string("[") + volume + "]" : std::string();
    }
    default:
        return std::string();
    }
}

// The names the TextCase property accepts; lower case is the default.
const TNamedValue<TTextCase> kTextCaseNames[] = {
    {"tcUpperCase", TTextCase::tcUpperCase},
    {"tcLowerCase", TTextCase::tcLowerCase},
};

}  // namespace

// All letters get their case here, so drive_, the entry texts and the check in SetDrive agree.
char TDriveComboBox::Cased(char letter) const {
    auto c = static_cast<unsigned char>(letter);
    return static_cast<char>(TextCase == TTextCase::tcUpperCase ? std::toupper(c) : std::tolower(c));
}

void TDriveComboBox::EnsureFilled() {
    // Fills once, and only when a window exists. Afterwards it selects the remembered drive, which
    // CreateHandle may have set.
    if (filled_ || handle_ == nullptr) return;
    FillDrives();
    if (drive_ != 0) ::SendMessageA(handle_, CB_SETCURSEL, FindEntry(drive_), 0);
}

void TDriveComboBox::FillDrives() {
    // Marked as filled before the work starts, so EnsureFilled never fills a second time.
    filled_ = true;
    ::SendMessageA(handle_, CB_RESETCONTENT, 0, 0);
    DWORD drives = ::GetLogicalDrives();
    // GetLogicalDrives sets bit i for drive 'A' + i; a mask of 0x5 gives A: and C:.
    for (int i = 0; i < 26; ++i) {
        if ((drives & (1u << i)) == 0) continue;
        char letter = static_cast<char>('A' + i);
        std::string text = std::string(1, letter) + ":";
        std::string description = DriveDescription(letter);
        if (!description.empty()) text += " " + description;
        // The case applies to the letter and the description alike.
        std::transform(text.begin(), text.end(), text.begin(), [this](char c) { return Cased(c); });
        LRESULT index = ::SendMessageA(handle_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        // The item data is the upper-case letter, whatever case is shown; FindEntry and
        // HandleCommand read it back.
        if (index >= 0) ::SendMessageA(handle_, CB_SETITEMDATA, index, letter);
    }
}

int TDriveComboBox::FindEntry(char letter) const {
    // Compares in upper case with the item data, so 'c' and 'C' find the same entry. Returns -1
    // when no entry has that letter.
    auto wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    int count = static_cast<int>(::SendMessageA(handle_, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        if (static_cast<char>(::SendMessageA(handle_, CB_GETITEMDATA, i, 0)) == wanted) return i;
    return -1;
}

void TDriveComboBox::SetDrive(char letter) {
    if (!std::isalpha(static_cast<unsigned char>(letter)))
        throw std::invalid_argument(std::string("Not a drive letter: ") + letter);
    // A letter equal to the current drive after casing does nothing, so OnChange runs only on a
    // change, and also when there is no window.
    if (drive_ != 0 && Cased(letter) == drive_) return;
    drive_ = Cased(letter);
    if (handle_ != nullptr) {
        EnsureFilled();
        int entry = FindEntry(letter);
        if (entry < 0) {  // a drive that appeared since the list was filled
            FillDrives();
            entry = FindEntry(letter);
        }
        ::SendMessageA(handle_, CB_SETCURSEL, entry, 0);
    }
    RunEvent(OnChange);
}

void TDriveComboBox::CreateHandle() {
    // The window's height at creation includes the drop-down list.
    int shownHeight = height_;
    // 200 pixels are added for the drop-down list during creation. height_ then takes the height
    // Windows gives the closed box, or the earlier value if that cannot be read.
    height_ += 200;
    caption_.clear();
    CreateControlWindow("COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL);
    RECT shown{};
    height_ = ::GetWindowRect(handle_, &shown) ? shown.bottom - shown.top : shownHeight;
    char current[MAX_PATH + 1] = {};
    DWORD length = ::GetCurrentDirectoryA(sizeof current, current);
    // Only a current directory that starts with a drive letter sets the drive; a network directory
    // leaves drive_ at 0.
    if (length > 1 && length < sizeof current && current[1] == ':') drive_ = Cased(current[0]);
    // A box on a form not yet shown is filled later, through FormShowing.
    if (::IsWindowVisible(handle_)) EnsureFilled();
}

void TDriveComboBox::HandleCommand(WORD notifyCode) {
    // Only a change of selection counts. The chosen letter is applied through HandleEvent, where
    // SetDrive runs OnChange.
    if (notifyCode != CBN_SELCHANGE) return;
    LRESULT index = ::SendMessageA(handle_, CB_GETCURSEL, 0, 0);
    if (index == CB_ERR) return;
    auto letter = static_cast<char>(::SendMessageA(handle_, CB_GETITEMDATA, index, 0));
    TApplication::Current().HandleEvent([this, letter] { SetDrive(letter); });
}

bool TDriveComboBox::ApplyProperty(const TDefProperty& property, TDefContext& context) {
    // Properties are applied before the window exists, so this case affects the entries when they
    // are filled.
    if (property.name == "TextCase") {
        TextCase = IdentifierValue(kTextCaseNames, property, context);
    } else if (property.name == "OnChange") {
        OnChange = context.NotifyHandler(property);
    } else {
        return TWinControl::ApplyProperty(property, context);
    }
    return true;
}

}  // namespace formlib

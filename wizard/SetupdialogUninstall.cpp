// Makes the product removable: copies the uninstaller into the destination and registers the
// command that runs it in the local machine's uninstall list.
#include <cstring>
#include <string>

#include "Setupdialog.h"
#include "SystemHandles.h"

namespace {

constexpr const char* UninstallKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quorvanta";
constexpr const char* UninstallError =
    "Setup was unable to create the uninstall entry.\n\r\n\rClick OK to continue.";

// The text of a path buffer, never read beyond the buffer even without its NUL.
std::string BufferText(const char* buffer) { return std::string(buffer, strnlen(buffer, PathBufferSize)); }

std::string UninstallerPath(const char* directory) {
    std::string path = BufferText(directory);
    if (path.empty() || path.back() != '\\') path += '\\';
    return path + "qvuninst.exe";
}

// A read-only uninstaller left by an earlier installation must not block the copy, and the new
// copy must not stay read-only either.
void ClearReadOnly(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        SetFileAttributesA(path.c_str(), attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    }
}

void ShowUninstallError() {
    formlib::MessageDlg(UninstallError, formlib::TMsgDlgType::mtError, formlib::mbOK);
}

bool SetText(HKEY key, const char* name, const std::string& data) {
    return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                          static_cast<DWORD>(data.size() + 1)) == ERROR_SUCCESS;
}

// Only a key that a call returned with success is owned: a failed call may leave anything behind.
HKEY OpenUninstallKey() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, UninstallKey, 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) return key;
    key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, UninstallKey, 0, const_cast<char*>(""), REG_OPTION_NON_VOLATILE,
                        KEY_WRITE, nullptr, &key, &disposition) == ERROR_SUCCESS)
        return key;
    return nullptr;
}

}  // namespace

void TSetupDialogFrm::CreateUninstallEntry() {
    const std::string source = UninstallerPath(FSourceDir.get());
    const std::string copy = UninstallerPath(FDestDir.get());

    ClearReadOnly(copy);
    if (!CopyFileA(source.c_str(), copy.c_str(), FALSE)) {
        ShowUninstallError();
        return;
    }
    std::string command = "\"";
    command.append(copy).append("\" \"").append(BufferText(FUninstallInfo.get())).append("\"");
    ClearReadOnly(copy);

    qv::TRegKey key(OpenUninstallKey());
    if (!key) {
        ShowUninstallError();
        return;
    }
    if (!SetText(key.Get(), "DisplayName", "Quorvanta")) ShowUninstallError();
    if (!SetText(key.Get(), "UninstallString", command)) ShowUninstallError();
}

// The Start-menu shortcuts of the ticked components, in a "Quorvanta" folder of the Programs
// folder. Shell results are not examined: a shortcut that cannot be written is simply missing.
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <string>
#include <vector>

#include "SetupMsgs.h"
#include "Setupdialog.h"
#include "SystemHandles.h"
#include "WideText.h"
#include "WindowsFamily.h"

namespace {

// True only for an existing directory; a file of that name or a failed query counts as absent.
bool FolderExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Creates one level only and ignores failure, so the parent folder must already exist.
void EnsureFolder(const std::string& path) {
    if (!FolderExists(path)) CreateDirectoryA(path.c_str(), nullptr);
}

std::string ProgramsFolder() {
    // The NT family gets the all-users Programs folder, and other Windows versions get the current
    // user's.
    const int folder = IsNtFamily() ? CSIDL_COMMON_PROGRAMS : CSIDL_PROGRAMS;
    char path[MAX_PATH] = "";
    // If no item list comes back, path stays the empty text.
    LPITEMIDLIST items = nullptr;
    SHGetSpecialFolderLocation(nullptr, folder, &items);
    if (items != nullptr) {
        SHGetPathFromIDListA(items, path);
        CoTaskMemFree(items);
    }
    path[MAX_PATH - 1] = '\0';
    return path;
}

// Lists shorter than Names read as empty entries, so a missing folder, target or argument means
// none for that shortcut.
std::string Entry(const std::vector<std::string>& list, std::size_t index) {
    return index < list.size() ? list[index] : std::string();
}

// Only the first %s is replaced. For example, the target %s\bin\tool.exe with C:\Dest gives
// C:\Dest\bin\tool.exe.
std::string FormatTarget(std::string target, const char* dest) {
    const std::size_t at = target.find("%s");
    if (at != std::string::npos) target.replace(at, 2, dest);
    return target;
}

struct TShellLink {
    qv::TComPtr<IShellLinkA> link;
    qv::TComPtr<IPersistFile> file;
    bool Ready() const { return link && file; }
};

// When creation fails, both pointers stay empty, Ready is false, and CreateShortcuts writes no
// shortcut.
TShellLink CreateShellLink() {
    TShellLink shell;
    qv::TComPtr<IUnknown> object;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                   IID_IUnknown, object.ReceiveVoid()))) {
        object->QueryInterface(IID_IShellLinkA, shell.link.ReceiveVoid());
        object->QueryInterface(IID_IPersistFile, shell.file.ReceiveVoid());
    }
    return shell;
}

}  // namespace

void TSetupDialogFrm::CreateShortcuts(const char* Dest) {
    const std::string product = ProgramsFolder() + "\\Quorvanta";
    EnsureFolder(product);

    const std::string dest = Dest;
    const bool separator = dest.empty() || dest.back() != '\\';
    TShellLink shell = CreateShellLink();

    // One link object serves every shortcut, so each of its properties is set again for each one.
    for (const std::size_t i : TickedComponents(*ComponentList)) {
        if (!shell.Ready()) break;
        const TShortcutDef& row = ComponentShortcuts[i];
        const std::vector<std::string> folders = SplitShortcutList(row.Folders);
        const std::vector<std::string> names = SplitShortcutList(row.Names);
        const std::vector<std::string> targets = SplitShortcutList(row.Targets);
        const std::vector<std::string> arguments = SplitShortcutList(row.Arguments);
        const std::string workDir = row.WorkDir.empty() ? dest : dest + (separator ? "\\" : "") + row.WorkDir;

        // Names decide the count, and entry j of each other list belongs to name j.
        for (std::size_t j = 0; j < names.size(); ++j) {
            std::string folder = product;
            const std::string subFolder = Entry(folders, j);
            if (!subFolder.empty()) {
                folder.append("\\").append(subFolder);
                EnsureFolder(folder);
            }
            shell.link->SetPath(FormatTarget(Entry(targets, j), Dest).c_str());
            shell.link->SetWorkingDirectory(workDir.c_str());
            // Cleared first because the reused object would otherwise keep the previous shortcut's
            // arguments.
            shell.link->SetArguments("");
            const std::string argument = Entry(arguments, j);
            if (!argument.empty()) shell.link->SetArguments(argument.c_str());
            const std::wstring file = qv::Widened(folder + "\\" + names[j] + ".lnk");
            shell.file->Save(file.c_str(), FALSE);
        }
    }

    // Tells the shell the product folder was created, so that the Start menu can pick up the new
    // entries.
    SHChangeNotify(SHCNE_MKDIR, SHCNF_PATHA, product.c_str(), nullptr);
}

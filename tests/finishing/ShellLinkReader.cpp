/*
 * Loads a shortcut through the shell-link COM object and its IPersistFile interface, then copies
 * the raw target, the working directory and the arguments. If creation or loading fails, it
 * returns Loaded false with every field empty. After a successful load, a getter that fails leaves
 * only its own field empty. CoCreateInstance needs COM initialised on the calling thread.
 */
#include "ShellLinkReader.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include "SystemHandles.h"

namespace finishingtest {

TShortcutFile ReadShortcut(const std::string& file) {
    TShortcutFile shortcut;
    qv::TComPtr<IShellLinkA> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                link.ReceiveVoid())))
        return shortcut;
    qv::TComPtr<IPersistFile> persist;
    if (FAILED(link->QueryInterface(IID_IPersistFile, persist.ReceiveVoid()))) return shortcut;
    std::wstring wide(MAX_PATH * 2, L'\0');
    // The length -1 converts the terminator too; a path that does not fit in the buffer gives 0.
    const int length =
        MultiByteToWideChar(CP_ACP, 0, file.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
    if (length <= 0 || FAILED(persist->Load(wide.c_str(), STGM_READ))) return shortcut;
    char text[MAX_PATH * 2] = "";
    if (SUCCEEDED(link->GetPath(text, sizeof text, nullptr, SLGP_RAWPATH))) shortcut.Path = text;
    text[0] = '\0';
    if (SUCCEEDED(link->GetWorkingDirectory(text, sizeof text))) shortcut.WorkingDirectory = text;
    text[0] = '\0';
    if (SUCCEEDED(link->GetArguments(text, sizeof text))) shortcut.Arguments = text;
    shortcut.Loaded = true;
    return shortcut;
}

std::string CommonProgramsFolder() {
    char path[MAX_PATH] = "";
    SHGetFolderPathA(nullptr, CSIDL_COMMON_PROGRAMS, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}

}  // namespace finishingtest

/*
 * Reads a shortcut file back through the shell's link object. ReadShortcut enters a COM apartment
 * for the call, creates the link and loads the file through its IPersistFile interface. It then
 * copies out the target, the working folder and the arguments. CommonProgramsFolder asks the shell
 * for the all-users Programs folder.
 */
#include "ShellLinks.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include "SystemHandles.h"
#include "WideText.h"

namespace qvsupport {

namespace {

// A COM apartment for one read; a thread that has one already keeps it.
class TComScope {
public:
    // CoInitialize returns S_FALSE when the thread already has this apartment, which SUCCEEDED
    // counts too, so the matching CoUninitialize keeps the count balanced; a thread in another
    // apartment mode gets a failure and is left as it is.
    TComScope() : initialised_(SUCCEEDED(CoInitialize(nullptr))) {}
    ~TComScope() {
        if (initialised_) CoUninitialize();
    }
    TComScope(const TComScope&) = delete;
    TComScope& operator=(const TComScope&) = delete;

private:
    bool initialised_;
};

}  // namespace

std::optional<TShortcut> ReadShortcut(const std::string& path) {
    const TComScope com;
    qv::TComPtr<IShellLinkA> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                link.ReceiveVoid()))) {
        return std::nullopt;
    }
    qv::TComPtr<IPersistFile> file;
    if (FAILED(link->QueryInterface(IID_IPersistFile, file.ReceiveVoid()))) return std::nullopt;
    if (FAILED(file->Load(qv::Widened(path).c_str(), STGM_READ))) return std::nullopt;
    TShortcut shortcut;
    char text[1024] = {};
    // Each field is read on its own: one that cannot be read stays empty, and the buffer is
    // cleared between reads. SLGP_RAWPATH leaves environment variables in the target unexpanded.
    if (SUCCEEDED(link->GetPath(text, sizeof text, nullptr, SLGP_RAWPATH))) shortcut.target = text;
    text[0] = '\0';
    if (SUCCEEDED(link->GetWorkingDirectory(text, sizeof text))) shortcut.workingDirectory = text;
    text[0] = '\0';
    if (SUCCEEDED(link->GetArguments(text, sizeof text))) shortcut.arguments = text;
    return shortcut;
}

std::string CommonProgramsFolder() {
    char path[MAX_PATH] = {};
    SHGetFolderPathA(nullptr, CSIDL_COMMON_PROGRAMS, nullptr, SHGFP_TYPE_CURRENT, path);
    // The path is empty when the shell call fails.
    return path;
}

}  // namespace qvsupport

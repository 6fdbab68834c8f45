// The finishing work's helpers: the wizard of the wizard test bed, made once per test program on the
// first call, and the files, folders and dialogs that the tests look at.
#pragma once

#include <string>
#include <vector>

#include "FileTree.h"
#include "Setupdialog.h"
#include "UiTest.h"

namespace finishingtest {

TSetupDialogFrm& Wizard();

// Ticks exactly the lines of the component list whose option codes are given.
void TickOnly(const std::vector<int>& optionCodes);

// Exactly one dialog was shown: an error dialog with this text and the single button OK.
void ExpectOneError(const std::vector<uitest::TDialogRecord>& dialogs, const std::string& text);

// Puts a text into one of the wizard's path buffers.
void SetPathBuffer(std::unique_ptr<char[]>& buffer, const std::string& text);

// A fresh, empty folder below the temporary folder, removed with everything in it at the end.
class TTempFolder {
public:
    explicit TTempFolder(const std::string& name);
    ~TTempFolder();
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

using qvsupport::RemoveTree;
bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
void WriteFile(const std::string& path, const std::string& content);
std::string ReadFile(const std::string& path);

}  // namespace finishingtest

/*
 * Supplies the finishing tests with one shared wizard and small file, folder and dialog checks.
 * Wizard() creates the wizard once through the test bed, keeping the texts already in the program
 * folder, and each later call returns that same form. TickOnly maps option codes to list lines
 * through ComponentOptions before ticking them. TTempFolder makes a per-process folder below the
 * temporary folder and removes it, with its contents, on destruction.
 */
#include "FinishingBed.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "SetupMsgs.h"
#include "WizardBed.h"

namespace finishingtest {

TSetupDialogFrm& Wizard() {
    // The function-local static runs the lambda on the first call only. If the lambda throws, the
    // static stays uninitialised and the next call tries again.
    static TSetupDialogFrm& wizard = []() -> TSetupDialogFrm& {
        wizardtest::TWizardSetup setup;
        setup.WriteSourceTexts = false;
        TSetupDialogFrm& made = wizardtest::CreateWizard(setup);
        if (made.ComponentList == nullptr) throw std::runtime_error("the wizard was not created");
        return made;
    }();
    return wizard;
}

void TickOnly(const std::vector<int>& optionCodes) {
    std::vector<int> lines;
    // Each line whose code appears in optionCodes is taken once, in list order. Codes without a
    // line are ignored, so {1007, 9999} gives just the line of 1007.
    for (std::size_t line = 0; line < ComponentOptions.size(); ++line) {
        for (int code : optionCodes) {
            if (ComponentOptions[line] == code) lines.push_back(static_cast<int>(line));
        }
    }
    wizardtest::TickOnly(Wizard(), lines);
}

void ExpectOneError(const std::vector<uitest::TDialogRecord>& dialogs, const std::string& text) {
    ASSERT_EQ(1u, dialogs.size());
    EXPECT_EQ("Error", dialogs[0].caption);
    EXPECT_EQ(2, dialogs[0].dialogType);
    EXPECT_EQ("error", dialogs[0].icon);
    EXPECT_EQ(text, dialogs[0].text);
    ASSERT_EQ(1u, dialogs[0].buttons.size());
    EXPECT_EQ("OK", dialogs[0].buttons[0].name);
}

void SetPathBuffer(std::unique_ptr<char[]>& buffer, const std::string& text) {
    CopyToPathBuffer(buffer.get(), text);
}

TTempFolder::TTempFolder(const std::string& name) {
    char temp[MAX_PATH] = "";
    GetTempPathA(MAX_PATH, temp);
    // The process id in the name keeps concurrent test runs apart. A leftover folder of the same
    // name is removed first, because CreateDirectoryA fails on an existing folder.
    path_ = std::string(temp) + "qvfinishing-" + std::to_string(GetCurrentProcessId()) + "-" + name;
    RemoveTree(path_);
    if (!CreateDirectoryA(path_.c_str(), nullptr)) throw std::runtime_error("cannot make " + path_);
}

TTempFolder::~TTempFolder() { RemoveTree(path_); }

bool FileExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // A missing path gives INVALID_FILE_ATTRIBUTES, so both this check and FolderExists answer
    // false for it.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool FolderExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << content;
    if (!file) throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace finishingtest

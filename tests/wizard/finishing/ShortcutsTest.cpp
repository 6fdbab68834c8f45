// The Start-menu shortcuts: real shortcut files in the test prefix's all-users Programs folder, read
// back through the shell-link object, written by the wizard that start-up creates.
#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "UiTest.h"
#include "SetupMsgs.h"
#include "FinishingBed.h"
#include "ShellLinks.h"

namespace {

using finishingtest::Wizard;

struct TExpectedShortcut {
    std::string File;    // below the product folder
    std::string Target;  // "D" stands for the destination
};

const std::map<int, std::vector<TExpectedShortcut>> ShortcutsByOption = {
    {1001,
     {{"Quorvanta Server Manager.lnk", "qvmgr.cpl"},
      {"Release Notes.lnk", "D\\ReleaseNotes.pdf"},
      {"License Agreement.lnk", "D\\LICENSE.TXT"}}},
    {1002,
     {{"Release Notes.lnk", "D\\ReleaseNotes.pdf"},
      {"License Agreement.lnk", "D\\LICENSE.TXT"},
      {"Documentation\\Quorvanta Glossary.lnk", "D\\bin\\qvgloss.hlp"},
      {"Documentation\\Quorvanta Help.lnk", "D\\bin\\qv32.hlp"},
      {"Documentation\\SQL Reference Help.lnk", "D\\bin\\SqlRef.hlp"},
      {"Documentation\\Performance Help.lnk", "D\\bin\\perform.hlp"}}},
    {1007, {{"QVConsole.lnk", "D\\Bin\\QVConsole.exe"}}},
};

std::string Replace(std::string text, const std::string& what, const std::string& with) {
    const std::size_t at = text.find(what);
    if (at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

// Every file below a folder, as paths relative to it.
void ListFiles(const std::string& root, const std::string& relative, std::set<std::string>& files) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((root + relative + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        const std::string path = relative.empty() ? name : relative.substr(1) + "\\" + name;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            ListFiles(root, "\\" + path, files);
        else
            files.insert(path);
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

// Receives the shell's folder-change notifications for the Programs folder and what lies below it.
class TChangeListener {
public:
    TChangeListener() {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = WindowProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "QvFinishingChangeListener";
        RegisterClassA(&windowClass);
        window_ = CreateWindowExA(0, windowClass.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  windowClass.hInstance, nullptr);
        SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        SHGetSpecialFolderLocation(nullptr, CSIDL_COMMON_PROGRAMS, &folder_);
        SHChangeNotifyEntry entry{folder_, TRUE};
        registration_ = SHChangeNotifyRegister(window_, SHCNRF_ShellLevel | SHCNRF_InterruptLevel,
                                               SHCNE_MKDIR, ChangeMessage, 1, &entry);
    }
    ~TChangeListener() {
        if (registration_ != 0) SHChangeNotifyDeregister(registration_);
        DestroyWindow(window_);
        CoTaskMemFree(folder_);
    }
    bool Registered() const { return registration_ != 0; }
    // The folders reported as made, once pending messages were handled.
    std::vector<std::string> MadeFolders() {
        MSG message;
        while (PeekMessageA(&message, window_, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
        return made_;
    }

private:
    static constexpr UINT ChangeMessage = WM_APP + 17;
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<TChangeListener*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (message == ChangeMessage && self != nullptr && (lParam & SHCNE_MKDIR) != 0) {
            auto* items = reinterpret_cast<LPITEMIDLIST*>(wParam);
            char path[MAX_PATH] = "";
            if (items != nullptr && items[0] != nullptr) SHGetPathFromIDListA(items[0], path);
            self->made_.push_back(path);
            return 0;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }

    HWND window_ = nullptr;
    LPITEMIDLIST folder_ = nullptr;
    ULONG registration_ = 0;
    std::vector<std::string> made_;
};

class ShortcutsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Wizard();
        product_ = qvsupport::CommonProgramsFolder() + "\\Quorvanta";
        ASSERT_FALSE(qvsupport::CommonProgramsFolder().empty());
        finishingtest::RemoveTree(product_);
    }
    void TearDown() override { finishingtest::RemoveTree(product_); }

    // Runs the step with a dialog watcher; returns the dialogs it showed.
    std::vector<uitest::TDialogRecord> Create(const std::string& dest) {
        uitest::TDialogAnswerer watcher;
        Wizard().CreateShortcuts(dest.c_str());
        return watcher.Finish();
    }

    std::set<std::string> Files() const {
        std::set<std::string> files;
        ListFiles(product_, "", files);
        return files;
    }

    // Every expected shortcut of the ticked options reads back with its target, the working
    // directory given and no arguments; no other file is there.
    void ExpectShortcuts(std::initializer_list<int> options, const std::string& dest,
                         const std::string& workDir) {
        std::set<std::string> expectedFiles;
        for (int option : options) {
            auto row = ShortcutsByOption.find(option);
            if (row == ShortcutsByOption.end()) continue;
            for (const TExpectedShortcut& expected : row->second) {
                expectedFiles.insert(expected.File);
                const std::optional<qvsupport::TShortcut> shortcut =
                    qvsupport::ReadShortcut(product_ + "\\" + expected.File);
                SCOPED_TRACE(expected.File);
                ASSERT_TRUE(shortcut);
                EXPECT_EQ(ExpectedTarget(Replace(expected.Target, "D", dest)), shortcut->target);
                EXPECT_EQ(workDir, shortcut->workingDirectory);
                EXPECT_EQ("", shortcut->arguments);
            }
        }
        EXPECT_EQ(expectedFiles, Files());
    }

    // The shell-link object keeps a target as the full path that the platform makes of it.
    static std::string ExpectedTarget(const std::string& target) {
        char full[MAX_PATH * 2] = "";
        GetFullPathNameA(target.c_str(), sizeof full, full, nullptr);
        return full;
    }

    std::string product_;
};

TEST_F(ShortcutsTest, EachComponentWritesItsShortcuts) {
    const std::string dest = "C:\\Program Files\\Quorvanta";
    for (int option : {1001, 1002, 1007}) {
        SCOPED_TRACE(option);
        finishingtest::RemoveTree(product_);
        finishingtest::TickOnly({option});
        EXPECT_TRUE(Create(dest).empty());
        ExpectShortcuts({option}, dest, dest + "\\bin");
    }
}

TEST_F(ShortcutsTest, ServerAndClientTogetherShareTheirCommonShortcuts) {
    const std::string dest = "C:\\Program Files\\Quorvanta";
    finishingtest::TickOnly({1001, 1002});
    EXPECT_TRUE(Create(dest).empty());
    ExpectShortcuts({1001, 1002}, dest, dest + "\\bin");
    EXPECT_EQ(7u, Files().size());
}

TEST_F(ShortcutsTest, EveryComponentTicked) {
    const std::string dest = "D:\\Quorvanta";
    finishingtest::TickOnly({1001, 1002, 1003, 1007, 1015, 1013, 1014});
    EXPECT_TRUE(Create(dest).empty());
    ExpectShortcuts({1001, 1002, 1007}, dest, dest + "\\bin");
}

// Components without shortcuts, or none at all: the product folder is still made and announced.
TEST_F(ShortcutsTest, ComponentsWithoutShortcutsMakeOnlyTheProductFolder) {
    const std::vector<std::vector<int>> cases = {{1003, 1015, 1013, 1014}, {1003}, {}};
    for (const auto& ticked : cases) {
        SCOPED_TRACE(ticked.size());
        finishingtest::RemoveTree(product_);
        finishingtest::TickOnly(ticked);
        TChangeListener listener;
        ASSERT_TRUE(listener.Registered());
        EXPECT_TRUE(Create("C:\\Quorvanta").empty());
        EXPECT_TRUE(finishingtest::FolderExists(product_));
        EXPECT_TRUE(Files().empty());
        EXPECT_EQ(std::vector<std::string>{product_}, listener.MadeFolders());
    }
}

TEST_F(ShortcutsTest, NotificationAfterShortcutsToo) {
    finishingtest::TickOnly({1002});
    TChangeListener listener;
    ASSERT_TRUE(listener.Registered());
    EXPECT_TRUE(Create("C:\\Quorvanta").empty());
    EXPECT_EQ(std::vector<std::string>{product_}, listener.MadeFolders());
}

// The working directory gets exactly one backslash before "bin"; the targets are plain
// replacements, which the shell-link object then keeps as full paths.
TEST_F(ShortcutsTest, DestinationEndingInBackslashOrEmpty) {
    struct TCase {
        std::string Dest;
        std::string WorkDir;
    };
    const TCase cases[] = {
        {"C:\\", "C:\\bin"},
        {"C:\\Quorvanta\\", "C:\\Quorvanta\\bin"},
        {"C:\\Quorvanta", "C:\\Quorvanta\\bin"},
        {"", "\\bin"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Dest);
        finishingtest::RemoveTree(product_);
        finishingtest::TickOnly({1001, 1002, 1007});
        EXPECT_TRUE(Create(test.Dest).empty());
        ExpectShortcuts({1001, 1002, 1007}, test.Dest, test.WorkDir);
    }
}

TEST_F(ShortcutsTest, ExistingFoldersAndFilesAreUsedAndOverwritten) {
    ASSERT_TRUE(CreateDirectoryA(product_.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((product_ + "\\Documentation").c_str(), nullptr));
    finishingtest::WriteFile(product_ + "\\Release Notes.lnk", "not a shortcut");
    finishingtest::WriteFile(product_ + "\\Documentation\\Quorvanta Help.lnk", "not a shortcut either");
    const std::string dest = "C:\\Quorvanta";
    finishingtest::TickOnly({1001, 1002});
    EXPECT_TRUE(Create(dest).empty());
    ExpectShortcuts({1001, 1002}, dest, dest + "\\bin");
    // A second run over its own files writes the same shortcuts again.
    EXPECT_TRUE(Create(dest).empty());
    ExpectShortcuts({1001, 1002}, dest, dest + "\\bin");
}

// A file where a folder should be: its shortcuts are missing, the others are written, and nothing
// is shown.
TEST_F(ShortcutsTest, FileInTheWayOfAFolder) {
    finishingtest::WriteFile(product_, "in the way");
    finishingtest::TickOnly({1001, 1002, 1007});
    EXPECT_TRUE(Create("C:\\Quorvanta").empty());
    EXPECT_TRUE(finishingtest::FileExists(product_));
    EXPECT_EQ("in the way", finishingtest::ReadFile(product_));
    finishingtest::RemoveTree(product_);

    ASSERT_TRUE(CreateDirectoryA(product_.c_str(), nullptr));
    finishingtest::WriteFile(product_ + "\\Documentation", "in the way");
    EXPECT_TRUE(Create("C:\\Quorvanta").empty());
    const std::set<std::string> expected = {"Documentation", "Quorvanta Server Manager.lnk",
                                            "Release Notes.lnk", "License Agreement.lnk", "QVConsole.lnk"};
    EXPECT_EQ(expected, Files());
    EXPECT_EQ("C:\\Quorvanta\\Bin\\QVConsole.exe",
              qvsupport::ReadShortcut(product_ + "\\QVConsole.lnk").value_or(qvsupport::TShortcut{}).target);
}

// Replaces one row of the shortcut table for the length of a test.
class TRowOverride {
public:
    TRowOverride(std::size_t row, TShortcutDef definition) : row_(row), saved_(ComponentShortcuts[row]) {
        ComponentShortcuts[row] = std::move(definition);
    }
    ~TRowOverride() { ComponentShortcuts[row_] = saved_; }

private:
    std::size_t row_;
    TShortcutDef saved_;
};

// Arguments, sub-folders and an empty working sub-directory, which no row of the shipped table uses:
// one object writes every shortcut, so nothing of one may carry over to the next.
TEST_F(ShortcutsTest, NothingCarriesOverFromOneShortcutToTheNext) {
    TRowOverride row(
        3, TShortcutDef{"Tools\n\nTools", "First\nSecond\nThird\nFourth",
                        "%s\\first.exe\n%s\\second.exe\nplain.exe\n%s\\fourth.exe", "", "-a one\n\n-c"});
    const std::string dest = "C:\\Quorvanta";
    finishingtest::TickOnly({1007});
    EXPECT_TRUE(Create(dest).empty());
    struct TCase {
        std::string File, Target, Arguments;
    };
    const TCase cases[] = {
        {"Tools\\First.lnk", dest + "\\first.exe", "-a one"},
        {"Second.lnk", dest + "\\second.exe", ""},
        {"Tools\\Third.lnk", ExpectedTarget("plain.exe"), "-c"},
        {"Fourth.lnk", dest + "\\fourth.exe", ""},
    };
    std::set<std::string> files;
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.File);
        files.insert(test.File);
        const std::optional<qvsupport::TShortcut> shortcut =
            qvsupport::ReadShortcut(product_ + "\\" + test.File);
        ASSERT_TRUE(shortcut);
        EXPECT_EQ(test.Target, shortcut->target);
        EXPECT_EQ(dest, shortcut->workingDirectory);
        EXPECT_EQ(test.Arguments, shortcut->arguments);
    }
    EXPECT_EQ(files, Files());
}

}  // namespace

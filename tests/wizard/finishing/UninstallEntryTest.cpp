// The uninstall entry: the uninstaller copied into a real destination folder and the key in the
// test prefix's registry, read back with RegQueryValueExA.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>

#include "UiTest.h"
#include "FinishingBed.h"

namespace {

using finishingtest::Wizard;

const char* const KeyPath = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quorvanta";
// Compared whole against the dialog's text, so every character, the line breaks included, must
// match.
const char* const ErrorText = "Setup was unable to create the uninstall entry.\n\r\n\rClick OK to continue.";

// Type and Bytes come from RegQueryValueExA. Data holds exactly Bytes bytes, including the
// terminating zero of a REG_SZ.
struct TRegValue {
    DWORD Type = 0;
    DWORD Bytes = 0;  // the byte count the value was written with
    std::string Data;
};

// Returns nullopt when the key or the value is missing, or when the value does not fit in 1024
// bytes. Bytes goes in as the buffer size and comes back as the stored size, for example 10 for a
// nine-character name with its zero.
std::optional<TRegValue> ReadValue(const char* name) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, KeyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return std::nullopt;
    TRegValue value;
    char data[1024] = "";
    value.Bytes = sizeof data;
    const LONG result =
        RegQueryValueExA(key, name, nullptr, &value.Type, reinterpret_cast<BYTE*>(data), &value.Bytes);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS) return std::nullopt;
    value.Data.assign(data, value.Bytes);
    return value;
}

bool KeyExists() {
    HKEY key = nullptr;
    // The key is opened with query access only, just to learn whether it is there.
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, KeyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

void WriteValue(const char* name, const std::string& data) {
    HKEY key = nullptr;
    // The key is created if it is missing. ASSERT_EQ returns only from this helper, so a failure
    // here does not stop the calling test.
    ASSERT_EQ(ERROR_SUCCESS,
              RegCreateKeyExA(HKEY_LOCAL_MACHINE, KeyPath, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr));
    // The size counts the terminating zero, so Old name is stored in 9 bytes.
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                   static_cast<DWORD>(data.size() + 1));
    RegCloseKey(key);
}

// SetUp writes this into FUninstallInfo, and every expected command holds it as the second quoted
// text.
const std::string Info = "C:\\Quorvanta\\install.log";

// The command as the registry should hold it: both texts in double quotes, one blank between.
std::string Command(const std::string& copy, const std::string& info) {
    // For copy C:\a and info C:\b this builds "C:\a" "C:\b".
    std::string command = "\"";
    command.append(copy).append("\" \"").append(info).append("\"");
    return command;
}

// The result is ignored, so SetUp and TearDown work whether or not the key exists.
void DeleteKey() { RegDeleteKeyA(HKEY_LOCAL_MACHINE, KeyPath); }

class UninstallEntryTest : public ::testing::Test {
protected:
    // The shared wizard is made before its buffers are set, and the key is deleted so each test
    // starts without it. The source then gets a one-word uninstaller, whose copy the tests read
    // back.
    void SetUp() override {
        Wizard();
        DeleteKey();
        ASSERT_TRUE(CreateDirectoryA(Source().c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryA(Dest().c_str(), nullptr));
        finishingtest::WriteFile(Source() + "\\qvuninst.exe", "uninstaller");
        // The source directory is given with a trailing backslash, like the test bed's
        // SourceFolder.
        finishingtest::SetPathBuffer(Wizard().FSourceDir, Source() + "\\");
        finishingtest::SetPathBuffer(Wizard().FDestDir, Dest());
        finishingtest::SetPathBuffer(Wizard().FUninstallInfo, Info);
    }
    void TearDown() override { DeleteKey(); }

    std::string Source() const { return folder_.Path() + "\\source"; }
    // Both folders lie inside folder_, which is removed with them after each test. The destination
    // name contains a blank, which the command keeps inside its quotes.
    std::string Dest() const { return folder_.Path() + "\\dest folder"; }

    std::vector<uitest::TDialogRecord> Create() {
        // The watcher answers the dialogs shown while the step runs, and Finish returns them, so
        // an empty vector means that no dialog appeared.
        uitest::TDialogAnswerer watcher;
        Wizard().CreateUninstallEntry();
        return watcher.Finish();
    }

    void ExpectEntry(const std::string& command) {
        const std::optional<TRegValue> name = ReadValue("DisplayName");
        ASSERT_TRUE(name.has_value());
        EXPECT_EQ(static_cast<DWORD>(REG_SZ), name->Type);
        // DisplayName must be stored in 10 bytes, nine characters plus the zero, and the command
        // must be stored in its length plus one. A longer earlier value therefore has to be fully
        // replaced.
        EXPECT_EQ(10u, name->Bytes);
        EXPECT_EQ(std::string("Quorvanta", 10), name->Data);
        const std::optional<TRegValue> uninstall = ReadValue("UninstallString");
        ASSERT_TRUE(uninstall.has_value());
        EXPECT_EQ(static_cast<DWORD>(REG_SZ), uninstall->Type);
        EXPECT_EQ(command.size() + 1, uninstall->Bytes);
        EXPECT_EQ(command + '\0', uninstall->Data);
    }

    // Each test gets its own fixture object, so every test starts with a fresh, empty folder.
    finishingtest::TTempFolder folder_{"uninstall"};
};

TEST_F(UninstallEntryTest, FreshKeyGetsBothValues) {
    ASSERT_FALSE(KeyExists());
    EXPECT_TRUE(Create().empty());
    EXPECT_EQ("uninstaller", finishingtest::ReadFile(Dest() + "\\qvuninst.exe"));
    ExpectEntry(Command(Dest() + "\\qvuninst.exe", Info));
}

TEST_F(UninstallEntryTest, ExistingKeyKeepsItsOtherValues) {
    WriteValue("DisplayName", "Old name");
    WriteValue("UninstallString", "old command that was much longer than the new one will be, by far");
    WriteValue("Publisher", "Someone");
    EXPECT_TRUE(Create().empty());
    ExpectEntry(Command(Dest() + "\\qvuninst.exe", Info));
    const std::optional<TRegValue> publisher = ReadValue("Publisher");
    ASSERT_TRUE(publisher.has_value());
    // Publisher was written with its zero, so 8 bytes come back; the step must leave untouched the
    // values it does not write.
    EXPECT_EQ(std::string("Someone", 8), publisher->Data);
}

// The destination's separator rule; the source directory always ends in a backslash.
TEST_F(UninstallEntryTest, DestinationWithAndWithoutTrailingBackslash) {
    // Both spellings of the destination must copy to the same file and give the same command, so
    // the path gets exactly one backslash either way.
    for (const std::string& dest : {Dest(), Dest() + "\\"}) {
        SCOPED_TRACE(dest);
        // Deleting the previous round's copy makes the FileExists check below prove that this
        // round copied.
        DeleteFileA((Dest() + "\\qvuninst.exe").c_str());
        finishingtest::SetPathBuffer(Wizard().FDestDir, dest);
        EXPECT_TRUE(Create().empty());
        EXPECT_TRUE(finishingtest::FileExists(Dest() + "\\qvuninst.exe"));
        ExpectEntry(Command(Dest() + "\\qvuninst.exe", Info));
    }
}

TEST_F(UninstallEntryTest, SourceWithoutTrailingBackslash) {
    // The source is also set without its backslash, and the copy must still come from that folder.
    finishingtest::SetPathBuffer(Wizard().FSourceDir, Source());
    EXPECT_TRUE(Create().empty());
    EXPECT_EQ("uninstaller", finishingtest::ReadFile(Dest() + "\\qvuninst.exe"));
}

// An empty destination gives "\qvuninst.exe": the root of the current drive, here the prefix's C:.
TEST_F(UninstallEntryTest, EmptyDestinationMeansTheRootOfTheCurrentDrive) {
    char previous[MAX_PATH] = "";
    GetCurrentDirectoryA(MAX_PATH, previous);
    // With the current directory inside the temporary folder, a path that starts with a backslash
    // resolves to that drive's root. root is the drive's first two characters, such as C:,
    // followed by \qvuninst.exe.
    ASSERT_TRUE(SetCurrentDirectoryA(Dest().c_str()));
    const std::string root = Dest().substr(0, 2) + "\\qvuninst.exe";
    ASSERT_FALSE(finishingtest::FileExists(root));
    finishingtest::SetPathBuffer(Wizard().FDestDir, "");
    const auto dialogs = Create();
    // The results are captured before the cleanup, so the root file is deleted and the current
    // directory restored even when an expectation fails.
    const bool copied = finishingtest::FileExists(root);
    const std::string content = finishingtest::ReadFile(root);
    DeleteFileA(root.c_str());
    SetCurrentDirectoryA(previous);
    EXPECT_TRUE(dialogs.empty());
    EXPECT_TRUE(copied);
    EXPECT_EQ("uninstaller", content);
    ExpectEntry(Command("\\qvuninst.exe", Info));
}

TEST_F(UninstallEntryTest, EmptyUninstallTextGivesAnEmptyPairOfQuotes) {
    // An empty info text still gets its pair of quotes, so the command ends in a blank followed by
    // two quotes.
    finishingtest::SetPathBuffer(Wizard().FUninstallInfo, "");
    EXPECT_TRUE(Create().empty());
    ExpectEntry(Command(Dest() + "\\qvuninst.exe", ""));
}

// A read-only uninstaller from an earlier run is overwritten, and the copy is never left read-only,
// whether there was an earlier one and whether the source is read-only or not.
TEST_F(UninstallEntryTest, ReadOnlyUninstallerIsOverwrittenAndNotLeftReadOnly) {
    const std::string copy = Dest() + "\\qvuninst.exe";
    const std::string source = Source() + "\\qvuninst.exe";
    // The four rounds cover every mix of an earlier read-only copy and a read-only source.
    for (bool earlierCopy : {false, true}) {
        for (bool sourceReadOnly : {false, true}) {
            SCOPED_TRACE(std::string(earlierCopy ? "earlier copy" : "no copy") +
                         (sourceReadOnly ? ", read-only source" : ", writable source"));
            // RemoveTree clears the copy left by the previous round, so this round's earlier copy
            // is made fresh or is absent.
            finishingtest::RemoveTree(copy);
            if (earlierCopy) {
                finishingtest::WriteFile(copy, "earlier uninstaller");
                ASSERT_TRUE(
                    SetFileAttributesA(copy.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE));
            }
            // FILE_ATTRIBUTE_NORMAL clears read-only on the source for the writable rounds.
            ASSERT_TRUE(SetFileAttributesA(source.c_str(),
                                           sourceReadOnly ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL));
            EXPECT_TRUE(Create().empty());
            EXPECT_EQ("uninstaller", finishingtest::ReadFile(copy));
            const DWORD attributes = GetFileAttributesA(copy.c_str());
            ASSERT_NE(INVALID_FILE_ATTRIBUTES, attributes);
            EXPECT_EQ(0u, attributes & FILE_ATTRIBUTE_READONLY);
            ExpectEntry(Command(copy, Info));
        }
    }
    // Restores the source to writable after the last round, which left it read-only.
    SetFileAttributesA(source.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A failed copy shows the error once and leaves the registry as it was, with or without a key.
TEST_F(UninstallEntryTest, MissingSourceUninstallerShowsOneErrorAndLeavesTheRegistry) {
    // Without the uninstaller the copy fails. The first half checks that no key is made; the
    // second checks that existing values keep every byte, the zero included, for example 16 bytes
    // for earlier command.
    DeleteFileA((Source() + "\\qvuninst.exe").c_str());
    finishingtest::ExpectOneError(Create(), ErrorText);
    EXPECT_FALSE(KeyExists());
    EXPECT_FALSE(finishingtest::FileExists(Dest() + "\\qvuninst.exe"));

    WriteValue("DisplayName", "Earlier");
    WriteValue("UninstallString", "earlier command");
    finishingtest::ExpectOneError(Create(), ErrorText);
    EXPECT_EQ(std::string("Earlier", 8), ReadValue("DisplayName")->Data);
    EXPECT_EQ(std::string("earlier command", 16), ReadValue("UninstallString")->Data);
}

TEST_F(UninstallEntryTest, DestinationThatDoesNotExistShowsOneError) {
    // A destination folder that does not exist makes the copy fail, so the error is shown and no
    // key is created.
    finishingtest::SetPathBuffer(Wizard().FDestDir, Dest() + "\\missing");
    finishingtest::ExpectOneError(Create(), ErrorText);
    EXPECT_FALSE(KeyExists());
}

// A full uninstall buffer (259 characters) goes whole into the command.
TEST_F(UninstallEntryTest, LongestUninstallText) {
    // The text fills every character of the buffer before its terminating zero, and the command
    // must hold all of it.
    const std::string text(PathBufferSize - 1, 'x');
    finishingtest::SetPathBuffer(Wizard().FUninstallInfo, text);
    EXPECT_TRUE(Create().empty());
    ExpectEntry(Command(Dest() + "\\qvuninst.exe", text));
}

}  // namespace

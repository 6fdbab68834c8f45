/*
 * Checks what qvs_install_precheck returns for the chosen component codes, the destination path
 * and the source folder, without installing anything. The fixture supplies a scratch folder, the
 * program folder as the default source and a destination below the scratch folder, and its
 * Precheck helper turns a list of codes into options. Tests that need a particular payload build
 * their own source in a second scratch folder, holding only the payload folders they choose. Each
 * result is one of a few codes: 0, -5, 19, 20, 21 or 31.
 */
#include <gtest/gtest.h>

#include "EngineTestKit.h"

using namespace enginetest;

namespace {

class EnginePrecheck : public ::testing::Test {
protected:
    TScratchFolder scratch;
    std::string source = ProgramFolder();
    std::string destination = scratch / "Quorvanta";

    // Passes the fixture's source with the given destination, so each test varies only the codes
    // and the path.
    std::int32_t Precheck(std::initializer_list<std::int32_t> codes, const std::string& dest) {
        return qvs_install_precheck(MakeOptions(codes), source.c_str(), dest.c_str());
    }
};

}  // namespace

// With 1011 alone or with no code at all the result is 31. Adding 1002 turns it into 0.
TEST_F(EnginePrecheck, NothingButTheCommonFilesGives31) {
    EXPECT_EQ(31, Precheck({1011}, destination));
    EXPECT_EQ(31, Precheck({}, destination));
    EXPECT_EQ(0, Precheck({1002, 1011}, destination));
}

TEST_F(EnginePrecheck, AChosenComponentWithoutItsDependencyGivesTheWarning) {
    struct TCase {
        std::vector<std::int32_t> Codes;
        std::int32_t Expected;
    };
    // Read the pairs from the table. 1014 needs 1001, and 1013 with 1002 needs 1015 as well. 1003,
    // 1007 and 1015 alone give -5, and the full set gives 0.
    const TCase cases[] = {
        {{1014, 1011}, -5},
        {{1014, 1001, 1011}, 0},
        {{1003, 1011}, -5},
        {{1007, 1011}, -5},
        {{1015, 1011}, -5},
        {{1013, 1002, 1011}, -5},
        {{1013, 1015, 1002, 1011}, 0},
        {{1001, 1002, 1003, 1007, 1015, 1013, 1014, 1011}, 0},
    };
    for (const TCase& c : cases) {
        TInstallOptions options = MakeOptions(c.Codes);
        // The first code of the case is streamed so that a failure names its row.
        EXPECT_EQ(c.Expected, qvs_install_precheck(options, source.c_str(), destination.c_str()))
            << c.Codes[0];
    }
}

TEST_F(EnginePrecheck, AnUnusableDestinationGives19) {
    WriteFileBytes(scratch / "afile", "x");
    // Pads the scratch path with 'd' to exactly 259 characters, so one entry sits at that length
    // and the "\\more" entry goes past it.
    std::string at259 = scratch.Path() + "\\";
    at259 += std::string(259 - at259.size(), 'd');
    // Every case must fail: an existing file, a path below that file, a name with '|', the two
    // long paths, a 300-character relative name, and an empty string.
    const std::string cases[] = {
        scratch / "afile",
        scratch / "afile\\below",
        scratch / "bad|name",
        at259,
        at259 + "\\more",
        std::string(300, 'x'),
        "",
    };
    for (const std::string& dest : cases) EXPECT_EQ(19, Precheck({1002, 1011}, dest)) << dest;
    // A null destination gives the same 19 as the unusable paths.
    EXPECT_EQ(19, qvs_install_precheck(MakeOptions({1002, 1011}), source.c_str(), nullptr));
}

TEST_F(EnginePrecheck, ADestinationItMustCreateIsCheckedButNotLeftBehind) {
    // None of a, b or c exists, so the precheck has to create the folders to test them. Afterwards
    // a must be gone, and the trailing-backslash call on the scratch folder must leave it empty.
    std::string nested = scratch / "a\\b\\c";
    EXPECT_EQ(0, Precheck({1002, 1011}, nested));
    EXPECT_FALSE(Exists(scratch / "a"));
    EXPECT_EQ(0, Precheck({1002, 1011}, scratch.Path() + "\\"));
    EXPECT_TRUE(Snapshot(scratch.Path()).empty());
}

// Under Wine, Z:\proc is the process file system: a folder in which no file can be created, on a drive
// that reports no free space, which a payload of empty files does not need.
TEST_F(EnginePrecheck, AFolderWhereNoFileCanBeCreatedGives19) {
    const std::string readOnly = "Z:\\proc";
    DWORD attributes = GetFileAttributesA(readOnly.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        GTEST_SKIP() << "no process file system at " << readOnly;
    // The payload here is a single empty file, so it needs no room. That keeps the second call's
    // 19 about file creation and not about free space.
    TScratchFolder kit;
    for (const char* folder : {"payload", "payload\\1002", "payload\\1011"})
        ASSERT_TRUE(CreateDirectoryA((kit / folder).c_str(), nullptr));
    WriteFileBytes(kit / "payload\\1002\\empty.dat", "");
    TInstallOptions options = MakeOptions({1002, 1011});
    // The 0 against the ordinary destination shows that this hand-built source is accepted.
    EXPECT_EQ(0, qvs_install_precheck(options, kit.Path().c_str(), destination.c_str()));
    EXPECT_EQ(19, qvs_install_precheck(options, kit.Path().c_str(), readOnly.c_str()));
}

TEST_F(EnginePrecheck, ADriveWithoutRoomGives19) {
    TScratchFolder kit;
    CopyTree(source + "\\payload\\1002", kit / "payload\\1002");
    CopyTree(source + "\\payload\\1011", kit / "payload\\1011");
    // A sparse file far larger than the free space of the test's drive.
    {
        HANDLE file = CreateFileA((kit / "payload\\1002\\huge.dat").c_str(), GENERIC_WRITE, 0, nullptr,
                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, file);
        ULARGE_INTEGER freeBytes;
        ASSERT_TRUE(GetDiskFreeSpaceExA((scratch.Path() + "\\").c_str(), &freeBytes, nullptr, nullptr));
        LARGE_INTEGER size;
        // The file's size is the drive's free bytes plus 1 GiB. For example, 10 GiB free gives an
        // 11 GiB file, which no destination on that drive can hold.
        size.QuadPart = static_cast<LONGLONG>(freeBytes.QuadPart + (1ull << 30));
        ASSERT_TRUE(SetFilePointerEx(file, size, nullptr, FILE_BEGIN));
        ASSERT_TRUE(SetEndOfFile(file));
        CloseHandle(file);
    }
    EXPECT_EQ(19, qvs_install_precheck(MakeOptions({1002, 1011}), kit.Path().c_str(), destination.c_str()));
    // Once the huge file is deleted, the same call must give 0, which ties the 19 to the file's
    // size.
    DeleteFileA((kit / "payload\\1002\\huge.dat").c_str());
    EXPECT_EQ(0, qvs_install_precheck(MakeOptions({1002, 1011}), kit.Path().c_str(), destination.c_str()));
}

TEST_F(EnginePrecheck, ASourceWithoutAChosenPayloadGivesItsOwnCode) {
    TScratchFolder kit;
    CopyTree(source + "\\payload\\1002", kit / "payload\\1002");
    CopyTree(source + "\\payload\\1011", kit / "payload\\1011");
    EXPECT_EQ(0, qvs_install_precheck(MakeOptions({1002, 1011}), kit.Path().c_str(), destination.c_str()));
    // 1003 has no payload folder in this kit, so the result is 21, and its engine message contains
    // "missing".
    std::int32_t missing =
        qvs_install_precheck(MakeOptions({1002, 1003, 1011}), kit.Path().c_str(), destination.c_str());
    EXPECT_EQ(21, missing);
    EXPECT_NE(std::string::npos, EngineMessage(missing).find("missing"));
    // A source folder that does not exist, a null source and a 400-character source all give 20.
    EXPECT_EQ(
        20, qvs_install_precheck(MakeOptions({1002, 1011}), (kit / "nowhere").c_str(), destination.c_str()));
    EXPECT_EQ(20, qvs_install_precheck(MakeOptions({1002, 1011}), nullptr, destination.c_str()));
    EXPECT_EQ(20, qvs_install_precheck(MakeOptions({1002, 1011}), std::string(400, 's').c_str(),
                                       destination.c_str()));
}

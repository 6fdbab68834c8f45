/*
 * Tests the installer engine's exported query, message and option calls and checks their results.
 * qvs_install_get_info reports the default destination and each component's name, description and
 * payload size in kilobytes. qvs_install_get_message turns result codes into text, and the option
 * calls hand out and check a handle. The expected refusal codes are 1 for a handle never issued, 2
 * for an unknown component, 3 for a bad buffer and 4 for an unknown info type. TGuardedBuffer
 * fills a '#' tail past the stated length, so any write beyond it shows up.
 */
#include <gtest/gtest.h>
#include <shlobj.h>

#include <cstring>

#include "EngineTestKit.h"

using namespace enginetest;

namespace {

// A buffer with a guard area behind the part the engine is told about.
struct TGuardedBuffer {
    // The constructor fills these bytes with '#', so any other value after a call means the engine
    // wrote past the length it was given.
    static constexpr int Guard = 64;
    std::vector<char> Bytes;
    explicit TGuardedBuffer(int length) : Bytes(length + Guard, '#') {}
    char* Data() { return Bytes.data(); }
    // Pass the same length the buffer was built with, since the check covers exactly indexes
    // length through length + Guard - 1.
    bool GuardIntact(int length) const {
        for (int i = length; i < length + Guard; ++i)
            if (Bytes[i] != '#') return false;
        return true;
    }
};

}  // namespace

TEST(EngineInfo, DefaultDestinationIsTheQuorvantaFolderUnderProgramFiles) {
    char programFiles[MAX_PATH] = {};
    ASSERT_TRUE(
        SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_PROGRAM_FILES, nullptr, SHGFP_TYPE_CURRENT, programFiles)));
    char destination[PathBufferSize] = {};
    // Code 0 is passed because the destination is not tied to a component.
    ASSERT_EQ(0, qvs_install_get_info(InfoDestination, 0, destination, PathBufferSize));
    EXPECT_STREQ((std::string(programFiles) + "\\Quorvanta").c_str(), destination);
}

TEST(EngineInfo, EveryComponentHasANameADescriptionAndItsPayloadSize) {
    for (std::int32_t code : AllCodes) {
        SCOPED_TRACE(code);
        char name[MessageBufferSize] = {};
        char description[MessageBufferSize] = {};
        std::int32_t size = -1;
        ASSERT_EQ(0, qvs_install_get_info(InfoOpName, code, name, MessageBufferSize));
        ASSERT_EQ(0, qvs_install_get_info(InfoOpDescription, code, description, MessageBufferSize));
        ASSERT_EQ(0, qvs_install_get_info(InfoOpSize, code, &size, sizeof(size)));
        EXPECT_GT(std::strlen(name), 0u);
        EXPECT_GT(std::strlen(description), 20u);
        EXPECT_LT(std::strlen(description), 300u);
        std::uint64_t bytes = 0;
        for (const auto& [path, fileSize] : PayloadFiles(ProgramFolder(), code)) bytes += fileSize;
        ASSERT_GT(bytes, 0u);
        // Expected size is the payload total rounded up to whole kilobytes, so 8000 bytes gives
        // (8000 + 1023) / 1024 = 8.
        EXPECT_EQ(static_cast<std::int32_t>((bytes + 1023) / 1024), size);
    }
}

// A copy of the engine in a folder of its own, loaded by a program that lives elsewhere.
TEST(EngineInfo, SizesComeFromThePayloadBesideTheEngineAndFailWhereItCannotBeListed) {
    TScratchFolder kit;
    std::string engine = kit / "engine-copy.dll";
    // Copying the engine into a scratch folder makes it read the payload built here rather than
    // the one beside the test program.
    ASSERT_TRUE(CopyFileA((ProgramFolder() + "\\qvinstall.dll").c_str(), engine.c_str(), FALSE));
    for (const char* folder : {"payload", "payload\\1001", "payload\\1001\\bin"})
        ASSERT_TRUE(CreateDirectoryA((kit / folder).c_str(), nullptr));
    WriteFileBytes(kit / "payload\\1001\\a.dat", std::string(5000, 'a'));
    WriteFileBytes(kit / "payload\\1001\\bin\\b.dat", std::string(3000, 'b'));
    // A plain file stands where component 1003's folder belongs, and 1002 has no folder at all, so
    // neither can be listed and both must fail.
    WriteFileBytes(kit / "payload\\1003", "a file where the folder should be");

    HMODULE library = LoadLibraryA(engine.c_str());
    ASSERT_NE(nullptr, library);
    // The function is taken from the copy, because calling the linked import would query the
    // engine in the program folder instead.
    auto getInfo = reinterpret_cast<decltype(&qvs_install_get_info)>(
        reinterpret_cast<void*>(GetProcAddress(library, "qvs_install_get_info")));
    ASSERT_NE(nullptr, getInfo);
    struct TCase {
        std::int32_t Code;
        bool Succeeds;
        std::int32_t Kilobytes;  // 8000 bytes, rounded up
    };
    for (const TCase& c : {TCase{1001, true, 8}, TCase{1002, false, 0}, TCase{1003, false, 0}}) {
        SCOPED_TRACE(c.Code);
        std::int32_t size = -1;
        std::int32_t result = getInfo(InfoOpSize, c.Code, &size, sizeof(size));
        EXPECT_EQ(c.Succeeds, result == 0) << result;
        if (c.Succeeds) {
            EXPECT_EQ(c.Kilobytes, size);
        }
    }
    FreeLibrary(library);
}

TEST(EngineInfo, NamesFitTheDependencyText) {
    char name[MessageBufferSize] = {};
    ASSERT_EQ(0, qvs_install_get_info(InfoOpName, 1001, name, MessageBufferSize));
    EXPECT_STREQ("Quorvanta Server", name);
    ASSERT_EQ(0, qvs_install_get_info(InfoOpName, 1002, name, MessageBufferSize));
    EXPECT_STREQ("Quorvanta Client", name);
    char description[MessageBufferSize] = {};
    ASSERT_EQ(0, qvs_install_get_info(InfoOpDescription, 1007, description, MessageBufferSize));
    EXPECT_NE(nullptr, std::strstr(description, "QVConsole"));
}

TEST(EngineInfo, BadRequestsAreRefusedWithoutWritingPastTheBuffer) {
    struct TCase {
        const char* What;
        std::int32_t Type, Code, Length;
        bool NullBuffer;
        std::int32_t Expected;
    };
    const TCase cases[] = {
        {"unknown type", 9, 1001, 300, false, 4},
        {"type 0", 0, 0, 300, false, 4},
        {"unknown code", InfoOpName, 1234, 300, false, 2},
        {"code 0 for a name", InfoOpName, 0, 300, false, 2},
        {"size into 3 bytes", InfoOpSize, 1001, 3, false, 3},
        {"name into 5 bytes", InfoOpName, 1001, 5, false, 3},
        {"description into 1 byte", InfoOpDescription, 1002, 1, false, 3},
        {"destination into 10 bytes", InfoDestination, 0, 10, false, 3},
        {"negative length", InfoOpName, 1001, -5, false, 3},
        {"null buffer", InfoOpName, 1001, 300, true, 3},
        {"null size buffer", InfoOpSize, 1001, 4, true, 3},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // A negative length gets a zero-byte buffer, so the guard starts at the first byte, while
        // the engine still receives the negative value.
        int length = c.Length > 0 ? c.Length : 0;
        TGuardedBuffer buffer(length);
        EXPECT_EQ(c.Expected,
                  qvs_install_get_info(c.Type, c.Code, c.NullBuffer ? nullptr : buffer.Data(), c.Length));
        EXPECT_TRUE(buffer.GuardIntact(length));
        // A refused text request into a non-empty buffer must still leave a terminator in its last
        // byte. Size requests write no text, so they are excluded.
        if (c.Expected == 3 && !c.NullBuffer && c.Type != InfoOpSize && length > 0) {
            EXPECT_EQ('\0', buffer.Bytes[length - 1]);
        }
    }
}

TEST(EngineMessages, EveryCodeHasATextAlsoForHandleZeroAndShortBuffers) {
    const std::int32_t codes[] = {0, -3, -4, -5, 1, 2, 3, 4, 5, 19, 20, 21, 22, 23, 24, 25, 26, 31, 47, 99};
    for (std::int32_t code : codes) {
        SCOPED_TRACE(code);
        char text[MessageBufferSize] = {};
        // Handle 0 must still produce text, so messages can be shown before any options handle
        // exists.
        EXPECT_EQ(0, qvs_install_get_message(0, code, text, MessageBufferSize));
        EXPECT_GT(std::strlen(text), 10u);
        EXPECT_EQ(std::string::npos, std::string(text).find("unknown result code"));
        TGuardedBuffer shortBuffer(8);
        qvs_install_get_message(12345, code, shortBuffer.Data(), 8);
        // Every listed text is longer than 10 characters, so an 8-byte buffer always truncates it
        // to 7 characters plus a terminator.
        EXPECT_EQ(7u, std::strlen(shortBuffer.Data()));
        EXPECT_TRUE(shortBuffer.GuardIntact(8));
    }
    char text[MessageBufferSize] = {};
    // Code 777 has no text of its own, and the fallback text must still contain the number.
    qvs_install_get_message(0, 777, text, MessageBufferSize);
    EXPECT_NE(nullptr, std::strstr(text, "777"));
    EXPECT_EQ(3, qvs_install_get_message(0, 19, nullptr, MessageBufferSize));
    EXPECT_EQ(3, qvs_install_get_message(0, 19, text, 0));
}

TEST(EngineOptions, ClearingGivesAHandleAndUnknownCodesAreRefused) {
    EXPECT_EQ(3, qvs_install_clear_options(nullptr));
    EXPECT_EQ(3, qvs_install_set_option(nullptr, 1001));

    TInstallOptions options = 0;
    ASSERT_EQ(0, qvs_install_clear_options(&options));
    // Clearing hands out a non-zero handle, and clearing that handle again leaves its value
    // unchanged.
    EXPECT_NE(0u, options);
    TInstallOptions again = options;
    ASSERT_EQ(0, qvs_install_clear_options(&again));
    EXPECT_EQ(options, again);

    for (std::int32_t code : AllCodes) EXPECT_EQ(0, qvs_install_set_option(&options, code));
    for (std::int32_t code : {0, 1000, 1004, 1012, -1}) {
        std::int32_t result = qvs_install_set_option(&options, code);
        EXPECT_EQ(2, result) << code;
        EXPECT_FALSE(EngineMessage(result).empty());
    }
    // 0xDEAD was never handed out, so set, precheck and execute must all refuse it with 1. Execute
    // must also empty the info buffer.
    TInstallOptions bogus = 0xDEAD;
    EXPECT_EQ(1, qvs_install_set_option(&bogus, 1001));
    EXPECT_EQ(1, qvs_install_precheck(0xDEAD, "C:\\", "C:\\x"));
    char info[PathBufferSize] = "unchanged";
    EXPECT_EQ(1, qvs_install_execute(0xDEAD, "C:\\", "C:\\x", nullptr, 0, nullptr, 0, info));
    EXPECT_STREQ("", info);
}

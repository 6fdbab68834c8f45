/*
 * Tests the text form of the engine script. The tests check that a script file behaves like the
 * same direct qvtest_script_* calls, that quoting carries all 256 byte values, how hand-written
 * and bad lines are read, and what the record file holds. Two tests load a renamed copy of
 * qvinstall.dll with QVTEST_SCRIPT and QVTEST_RECORD set, so the copy reads its script and record
 * file while loading, with state of its own. TempFile, LoadedCopy and Environment each undo their
 * change in their destructor.
 */
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "EngineTestSupport.h"

namespace {

using Lines = std::vector<std::string>;

// A file name of this test's own in the temporary directory, removed again at the end.
class TempFile {
public:
    // The process id in the name keeps separate test processes apart, and deleting first makes the
    // test start without a file of that name.
    explicit TempFile(const std::string& stem) {
        char dir[MAX_PATH];
        GetTempPathA(MAX_PATH, dir);
        path_ = std::string(dir) + "qvtest-" + stem + "-" + std::to_string(GetCurrentProcessId()) + ".txt";
        DeleteFileA(path_.c_str());
    }
    ~TempFile() { DeleteFileA(path_.c_str()); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

class EngineScriptFile : public EngineTest {};

// Serves as both the status and the error callback and always answers 0.
std::int32_t QVAPI answerGoOn(std::int32_t, std::uint32_t, const char*) { return 0; }

// Runs one fixed call sequence and returns its records, results and buffers as lines.
Lines runSequence() {
    Lines out;
    TInstallOptions handle = 0;
    std::uint32_t size = 0;
    char text[MessageBufferSize] = {};
    // Each call before the line that shows what it wrote.
    std::int32_t result = qvs_install_get_info(InfoOpSize, 1001, &size, 4);
    // Each line pairs a call's result with what it wrote, so two runs compare as plain string
    // lists.
    out.push_back(std::to_string(result) + " size " + std::to_string(size));
    result = qvs_install_get_info(InfoOpName, 1001, text, MessageBufferSize);
    out.push_back(std::to_string(result) + " " + text);
    result = qvs_install_clear_options(&handle);
    out.push_back(std::to_string(result) + " handle " + std::to_string(handle));
    // The two precheck calls walk the list {19, 0}.
    out.push_back(std::to_string(qvs_install_set_option(&handle, 1011)));
    out.push_back(std::to_string(qvs_install_precheck(handle, "s", "d")));
    out.push_back(std::to_string(qvs_install_precheck(handle, "s", "d")));
    char info[PathBufferSize] = {};
    // With the sample script, the info buffer receives the uninstall text, which the test checks
    // as direct[6].
    result = qvs_install_execute(handle, "s", "d", answerGoOn, 0, answerGoOn, 0, info);
    out.push_back(std::to_string(result) + " " + info);
    qvs_install_get_message(handle, 19, text, MessageBufferSize);
    out.push_back(text);
    // The record lines end the output, so the two runs must match in arguments as well as in
    // results.
    for (const std::string& line : qvtest::recordLines()) out.push_back(line);
    return out;
}

// Gives through the builder what scriptDirectly gives through the control functions. The name text
// holds a quote, a newline, a carriage return, a backslash, 0x7F and a byte above 0x7F, so that
// quoting is exercised.
qvtest::Script sampleScript() {
    return qvtest::Script()
        .infoSize(1001, 40960)
        .infoText(InfoOpName, 1001, "Quorvanta \"Server\"\n\r\\ \x7F\xE9")
        .getInfoResult(InfoOpName, 1001, {0})
        .handle(0x80000001)
        .result(qvtest::Function::ClearOptions, {1})
        .setOptionResult(1011, {-5})
        .result(qvtest::Function::Precheck, {19, 0})
        .status(0, "Copying")
        .error(-3, std::nullopt)
        .status(100, std::nullopt)
        .result(qvtest::Function::Execute, {0})
        .uninstall("\"C:\\Program Files\\Quorvanta\\uninst.isu\"")
        .message(19, "Choose another directory.");
}

// The same script given through the direct control functions, for comparison.
void scriptDirectly() {
    std::uint32_t size = 40960;
    // The four bytes of size are passed as they lie in memory, which is little-endian on Windows
    // and so matches the builder's info_size line.
    qvtest_script_info_bytes(InfoOpSize, 1001, &size, 4);
    const char name[] = "Quorvanta \"Server\"\n\r\\ \x7F\xE9";
    // sizeof name counts the terminating NUL, matching infoText, which appends one.
    qvtest_script_info_bytes(InfoOpName, 1001, name, sizeof name);
    const std::int32_t zero = 0, one = 1, minusFive = -5, precheck[] = {19, 0};
    qvtest_script_results(QvtestGetInfo, InfoOpName, 1001, &zero, 1);
    qvtest_script_handle(0x80000001);
    qvtest_script_results(QvtestClearOptions, 0, 0, &one, 1);
    qvtest_script_results(QvtestSetOption, 0, 1011, &minusFive, 1);
    qvtest_script_results(QvtestPrecheck, 0, 0, precheck, 2);
    qvtest_script_status(0, "Copying");
    qvtest_script_error(-3, nullptr, 0);
    qvtest_script_status(100, nullptr);
    qvtest_script_results(QvtestExecute, 0, 0, &zero, 1);
    qvtest_script_uninstall_text("\"C:\\Program Files\\Quorvanta\\uninst.isu\"");
    qvtest_script_message(19, "Choose another directory.");
}

// The direct run goes first, then reset, then the same sequence from the file. The handle
// 0x80000001 prints as 2147483649 because it is unsigned.
TEST_F(EngineScriptFile, AScriptFileActsLikeTheSameDirectScript) {
    scriptDirectly();
    Lines direct = runSequence();

    qvtest::reset();
    TempFile script("script");
    sampleScript().writeFile(script.path());
    // A non-zero return is the number of the failing line, and the error text says why.
    ASSERT_EQ(0, qvtest_load_script_file(script.path().c_str())) << qvtest_script_error_text();
    EXPECT_EQ(direct, runSequence());
    EXPECT_EQ("1 handle 2147483649", direct[2]);
    EXPECT_EQ("0 \"C:\\Program Files\\Quorvanta\\uninst.isu\"", direct[6]);
}

// Quoting writes bytes outside 0x20..0x7E as \xHH, so every byte value from 0 to 255, NUL
// included, must reach the get_info buffer unchanged.
TEST_F(EngineScriptFile, EveryByteValueSurvivesTheScriptText) {
    std::string all;
    for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
    qvtest::Script().infoBytes(InfoOpDescription, 1002, all).apply();
    GuardedBuffer<MessageBufferSize> buffer;
    qvs_install_get_info(InfoOpDescription, 1002, buffer.data(), buffer.length());
    // Only the first 256 bytes are compared, because infoBytes adds no terminator.
    EXPECT_EQ(all, buffer.content().substr(0, 256));
}

// Covers a comment, a blank line, leading blanks, a CRLF ending, a hex code (0x3E9 is 1001), an
// escaped backslash and \0 inside quoted text, and the bare words nothing and null.
TEST_F(EngineScriptFile, AHandWrittenScriptIsRead) {
    const char* text =
        "# comment\n"
        "\n"
        "  result get_info 2 0x3E9 -1 2\r\n"
        "info 1 0 \"C:\\\\Q\\0\"\n"
        "message 5 nothing\n"
        "error 4 null retry\n";
    ASSERT_EQ(0, qvtest_load_script_text(text)) << qvtest_script_error_text();
    std::uint32_t size = 0;
    // The list -1, 2 for (2, 1001) gives -1 first and then 2.
    EXPECT_EQ(-1, qvs_install_get_info(InfoOpSize, 1001, &size, 4));
    EXPECT_EQ(2, qvs_install_get_info(InfoOpSize, 1001, &size, 4));
    char path[PathBufferSize] = "xxxxxxx";
    qvs_install_get_info(InfoDestination, 0, path, PathBufferSize);
    // The scripted bytes carry their own NUL through \0. Without it the leftover x bytes of the
    // initial value would follow C:\Q.
    EXPECT_STREQ("C:\\Q", path);
}

// Each bad script returns the number of its first bad line and sets an error text. The earlier
// script stays in place, as the final precheck returning 3 shows, even though the first case has a
// valid line before its bad one.
TEST_F(EngineScriptFile, ABadLineIsReportedAndChangesNothing) {
    qvtest::Script().result(qvtest::Function::Precheck, {3}).apply();
    const struct {
        const char* text;
        std::int32_t line;
    } cases[] = {
        {"result precheck 1\nfrobnicate 3\n", 2},
        {"result precheck\n", 1},
        {"result get_info 2 1001\n", 1},
        {"result precheck 99999999999\n", 1},
        {"result precheck 0x\n", 1},
        {"message 5 \"unterminated\n", 1},
        {"message 5 \"bad \\q escape\"\n", 1},
        {"info 1 0 \"\\x4\"\n", 1},
        {"status 5 bare\n", 1},
        {"error 5 null again\n", 1},
        {"stop_ends_callbacks maybe\n", 1},
        {"handle -1\n", 1},
        {"\n\nuninstall\n", 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.line, qvtest_load_script_text(c.text)) << c.text;
        EXPECT_NE(std::string(), qvtest_script_error_text()) << c.text;
    }
    EXPECT_EQ(3, qvs_install_precheck(0, "s", "d"));
    // A file that cannot be opened gives -1 rather than a line number.
    EXPECT_EQ(-1, qvtest_load_script_file("C:\\no such folder\\script.txt"));
    // get_info's results need its type and code: the builder's generic form cannot give them.
    EXPECT_THROW(qvtest::Script().result(qvtest::Function::GetInfo, {1}).apply(), std::runtime_error);
}

// Setting the record file to null stops the file, so the last record, the precheck after it,
// exists only in memory. Otherwise the file matches the in-memory lines, and the newline in the
// error detail is escaped so that each record stays on one line.
TEST_F(EngineScriptFile, TheRecordFileHoldsEveryRecordLine) {
    TempFile record("record");
    qvtest_set_record_file(record.path().c_str());
    qvtest::Script().error(5, "line\nbreak").apply();
    runSequence();
    qvtest_set_record_file(nullptr);
    qvs_install_precheck(0, "after", "unset");
    Lines lines = qvtest::readRecordFile(record.path());
    EXPECT_EQ(qvtest::recordLines().size() - 1, lines.size());
    Lines expected = qvtest::recordLines();
    expected.pop_back();
    EXPECT_EQ(expected, lines);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "error(5,line\\nbreak)"), lines.end());
}

// A second copy of the DLL under another name loads as a module of its own and runs its load path.
class LoadedCopy {
public:
    // CopyFileA with FALSE overwrites an existing copy. A null module means LoadLibraryA failed,
    // which the bad-script test expects.
    explicit LoadedCopy(const std::string& path) : path_(path) {
        char self[MAX_PATH];
        GetModuleFileNameA(GetModuleHandleA("qvinstall.dll"), self, MAX_PATH);
        CopyFileA(self, path_.c_str(), FALSE);
        module_ = LoadLibraryA(path_.c_str());
    }
    ~LoadedCopy() {
        if (module_) FreeLibrary(module_);
        DeleteFileA(path_.c_str());
    }
    HMODULE module() const { return module_; }

private:
    std::string path_;
    HMODULE module_ = nullptr;
};

class Environment {
public:
    // Sets the variable for this process only and removes it in the destructor; name must outlive
    // the object.
    Environment(const char* name, const std::string& value) : name_(name) {
        SetEnvironmentVariableA(name, value.c_str());
    }
    ~Environment() { SetEnvironmentVariableA(name_, nullptr); }

private:
    const char* name_;
};

// The process id keeps this process's DLL copy apart from those of other processes.
std::string tempPath(const char* name) {
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    return std::string(dir) + name + std::to_string(GetCurrentProcessId()) + ".dll";
}

// The copy reads both variables while loading, so its get_info returns the scripted 31 and its
// record file gets the call. This module's record count stays 0.
TEST_F(EngineScriptFile, LoadingTakesTheScriptAndRecordFileFromTheEnvironment) {
    TempFile script("envscript"), record("envrecord");
    qvtest::Script().getInfoResult(InfoOpSize, 1007, {31}).writeFile(script.path());
    Environment scriptVar("QVTEST_SCRIPT", script.path()), recordVar("QVTEST_RECORD", record.path());
    LoadedCopy copy(tempPath("qvtest-engine-copy"));
    ASSERT_NE(nullptr, copy.module());
    using GetInfo = std::int32_t(QVAPI*)(std::int32_t, std::int32_t, void*, std::int32_t);
    // Casting through void* converts GetProcAddress's generic function pointer to the engine's
    // signature.
    auto getInfo = reinterpret_cast<GetInfo>(
        reinterpret_cast<void*>(GetProcAddress(copy.module(), "qvs_install_get_info")));
    ASSERT_NE(nullptr, getInfo);
    std::uint32_t size = 0;
    EXPECT_EQ(31, getInfo(InfoOpSize, 1007, &size, 4));
    EXPECT_EQ((Lines{"get_info(2,1007,4)"}), qvtest::readRecordFile(record.path()));
    EXPECT_EQ(0, qvtest_record_count()) << "the copy's state is its own";
}

TEST_F(EngineScriptFile, ABadScriptInTheEnvironmentRefusesTheLoad) {
    TempFile script("badscript"), record("badrecord");
    {
        std::FILE* f = std::fopen(script.path().c_str(), "wb");
        ASSERT_NE(nullptr, f);
        std::fputs("result precheck 1\nstatus oops\n", f);
        std::fclose(f);
    }
    Environment scriptVar("QVTEST_SCRIPT", script.path()), recordVar("QVTEST_RECORD", record.path());
    LoadedCopy copy(tempPath("qvtest-engine-bad"));
    EXPECT_EQ(nullptr, copy.module());
    Lines lines = qvtest::readRecordFile(record.path());
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(0u, lines[0].find("script_error(")) << lines[0];
    EXPECT_NE(std::string::npos, lines[0].find("line 2")) << lines[0];
}

}  // namespace

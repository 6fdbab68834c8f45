// Each test gets a process of its own, as the program has one application object per run: without a
// filter the program starts itself once per test (one at a time: the tests share the screen's focus
// and the machine's uninstall key) and reports every failure.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ProgramFolder.h"

namespace {

// One test's child process: its full test name, the temporary file its output goes to, and the
// process and thread handles that must be closed once it ends.
struct TChild {
    std::string test;
    std::string output;
    PROCESS_INFORMATION process{};
};

// Reads the whole file in 4096-byte chunks; a file that cannot be opened gives an empty string.
std::string ReadFileText(const std::string& path) {
    std::string text;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        std::size_t read = 0;
        while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, read);
        std::fclose(file);
    }
    return text;
}

// Starts this same program with a filter naming one test, with standard output and error both
// going to a new temporary file; returns false only when CreateProcessA fails.
bool Start(TChild& child) {
    const std::string self = qvsupport::ProgramPath();
    char folder[MAX_PATH] = "";
    GetTempPathA(MAX_PATH, folder);
    char file[MAX_PATH] = "";
    GetTempFileNameA(folder, "qvt", 0, file);
    child.output = file;
    // The output handle is made inheritable, and CreateProcessA below passes TRUE to inherit
    // handles, so the child gets its own copy.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE out = CreateFileA(file, GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = out;
    startup.hStdError = out;
    std::string command = "\"";
    // With a filter other than "*" the child's main runs the test in its own process instead of
    // starting children again.
    command.append(self).append("\" --gtest_color=no --gtest_filter=").append(child.test);
    const BOOL started = CreateProcessA(self.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        nullptr, &startup, &child.process);
    // The parent closes its copy at once; the child keeps its own, and the file can be deleted
    // after the child ends.
    CloseHandle(out);
    return started != FALSE;
}

// Collects every test as "Suite.Test", runs each in a child, and prints OK or FAILED with the
// child's output; returns 1 if any test failed or could not start.
int RunEachTestAlone() {
    std::vector<std::string> tests;
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < unit.total_test_suite_count(); ++i) {
        const ::testing::TestSuite& suite = *unit.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            tests.push_back(std::string(suite.name()) + "." + suite.GetTestInfo(j)->name());
        }
    }
    // One child at a time, since the tests share the screen's focus and the machine's uninstall
    // key.
    constexpr std::size_t Parallel = 1;
    std::vector<TChild> running;
    std::size_t next = 0;
    int failed = 0;
    while (next < tests.size() || !running.empty()) {
        while (next < tests.size() && running.size() < Parallel) {
            TChild child{tests[next++], {}, {}};
            if (!Start(child)) {
                std::printf("[  FAILED  ] %s (could not start)\n", child.test.c_str());
                ++failed;
                continue;
            }
            running.push_back(child);
        }
        std::vector<HANDLE> handles;
        for (const TChild& child : running) handles.push_back(child.process.hProcess);
        // The index of the finished child is the return value less WAIT_OBJECT_0.
        const DWORD which =
            WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), FALSE, INFINITE) -
            WAIT_OBJECT_0;
        TChild done = running[which];
        running.erase(running.begin() + which);
        // Starts at 1, so a failed GetExitCodeProcess counts as a failed test.
        DWORD code = 1;
        GetExitCodeProcess(done.process.hProcess, &code);
        CloseHandle(done.process.hProcess);
        CloseHandle(done.process.hThread);
        const std::string output = ReadFileText(done.output);
        DeleteFileA(done.output.c_str());
        if (code == 0) {
            std::printf("[       OK ] %s\n", done.test.c_str());
        } else {
            ++failed;
            std::printf("[  FAILED  ] %s (exit code %lu)\n%s\n", done.test.c_str(), code, output.c_str());
        }
        std::fflush(stdout);
    }
    std::printf("%zu tests, %d failed\n", tests.size(), failed);
    return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The default filter is "*"; any other filter, a child's included, runs the tests in this
    // process.
    if (::testing::GTEST_FLAG(filter) != "*") return RUN_ALL_TESTS();
    return RunEachTestAlone();
}

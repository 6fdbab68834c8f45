/*
 * Starts a program as a child process and then watches and ends it. The environment given to the
 * child is the current one merged with requested changes. EnvironmentBlock merges the variables
 * case-insensitively into the list of NUL-terminated strings, ended by an empty string, that
 * CreateProcessA takes. The constructor retries a start that fails with ERROR_INTERNAL_ERROR, up
 * to three attempts, and keeps only the process handle and id. The destructor, WaitForExit after a
 * timeout, and Kill all end a process that still runs, giving it exit code 255.
 */
#include "SetupProcess.h"

#include <stdexcept>
#include <vector>

namespace e2e {
namespace {

std::string UpperName(std::string name) {
    // The char is cast to unsigned char first, because toupper on a negative char value is
    // undefined.
    for (char& c : name) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return name;
}

// The current environment with the changes applied, as a block for CreateProcessA.
std::vector<char> EnvironmentBlock(const std::map<std::string, std::string>& changes) {
    std::map<std::string, std::string> merged;  // keyed by upper-case name, value "name=value"
    if (LPCH strings = GetEnvironmentStringsA()) {
        for (const char* entry = strings; *entry != '\0'; entry += strlen(entry) + 1) {
            std::string text = entry;
            // The search for '=' starts at index 1, so entries whose name itself begins with '=',
            // such as the per-drive "=C:=C:\dir" entries, keep their whole name.
            std::size_t equals = text.find('=', 1);
            if (equals == std::string::npos) continue;
            merged[UpperName(text.substr(0, equals))] = text;
        }
        FreeEnvironmentStringsA(strings);
    }
    for (const auto& [name, value] : changes) {
        // An empty value deletes the variable, so a change cannot set a variable to the empty
        // string.
        if (value.empty())
            merged.erase(UpperName(name));
        else
            merged[UpperName(name)] = name + "=" + value;
    }
    std::vector<char> block;
    // The map iterates in order of upper-case name, which gives the case-insensitive sorted order
    // that Windows expects for an environment block.
    for (const auto& [key, entry] : merged) {
        block.insert(block.end(), entry.begin(), entry.end());
        block.push_back('\0');
    }
    block.push_back('\0');
    return block;
}

}  // namespace

TSetupProcess::TSetupProcess(const std::string& program,
                             const std::map<std::string, std::string>& environment,
                             const std::string& arguments, const std::string& desktop) {
    // The working folder is everything before the last backslash; "C:\kit\setup.exe" gives
    // "C:\kit".
    std::string folder = program.substr(0, program.find_last_of('\\'));
    // The program path is quoted so that a path containing spaces stays a single first token of
    // the command line.
    std::string commandLine = "\"" + program + "\"";
    if (!arguments.empty()) commandLine += " " + arguments;
    std::vector<char> block = EnvironmentBlock(environment);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    // A local copy is taken because lpDesktop is a non-const LPSTR; the copy must outlive the
    // CreateProcessA call.
    std::string desktopName = desktop;
    if (!desktopName.empty()) startup.lpDesktop = desktopName.data();
    PROCESS_INFORMATION info{};
    // Under Wine a new process now and then dies in its loader, before any of its own code runs, and
    // CreateProcess reports an internal error; that start is tried again, a few times at most.
    for (int attempt = 1;; ++attempt) {
        if (CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, block.data(),
                           folder.c_str(), &startup, &info))
            break;
        DWORD error = GetLastError();
        // Any other error ends the start at once. ERROR_INTERNAL_ERROR ends it only on the third
        // attempt, so the longest sequence is three tries.
        if (error != ERROR_INTERNAL_ERROR || attempt == 3)
            throw std::runtime_error("cannot start " + program + ": error " + std::to_string(error));
    }
    // Nothing waits on the thread, so its handle is closed straight away and only the process
    // handle is kept.
    CloseHandle(info.hThread);
    process_.Reset(info.hProcess);
    id_ = info.dwProcessId;
}

TSetupProcess::~TSetupProcess() { Kill(); }

// A zero timeout only polls; any result other than WAIT_TIMEOUT, a failed wait included, counts as
// not running.
bool TSetupProcess::Running() const { return WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT; }

long TSetupProcess::WaitForExit(DWORD timeoutMs) {
    if (WaitForSingleObject(process_.Get(), timeoutMs) != WAIT_OBJECT_0) {
        Kill();
        return -1;
    }
    DWORD code = 0;
    GetExitCodeProcess(process_.Get(), &code);
    return static_cast<long>(code);
}

void TSetupProcess::Kill() {
    // Kill does nothing when there is no handle or the process has already ended. Otherwise it
    // waits up to 10 s for the termination to finish.
    if (process_ && Running()) {
        TerminateProcess(process_.Get(), 255);
        WaitForSingleObject(process_.Get(), 10000);
    }
}

}  // namespace e2e

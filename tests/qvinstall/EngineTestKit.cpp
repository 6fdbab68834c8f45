/*
 * Supports the engine tests with scratch folders, file snapshots, option sets, a callback
 * recorder, and readers for the service and the delayed-rename registry value.
 * TCallbackRecorder::Execute publishes itself in ActiveRecorder for one qvs_install_execute call.
 * The plain callbacks RecordStatus and RecordError reach it through that pointer, append what they
 * see and let the test's handler choose the answer. The delayed-rename helpers read
 * PendingFileRenameOperations as source-target pairs, match pairs by text in the source path, and
 * carry out or remove them.
 */
#include "EngineTestKit.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <stdexcept>

#include "FileTree.h"
#include "SystemHandles.h"

namespace enginetest {
namespace {

// Set by Execute only for the length of one engine call, since the plain callbacks can reach the
// recorder only through this pointer.
TCallbackRecorder* ActiveRecorder = nullptr;

std::int32_t QVAPI RecordStatus(std::int32_t percent, std::uint32_t, const char* text) {
    // A null text is recorded as an empty string.
    TCallbackRecorder::TStatus status{percent, text ? text : ""};
    // Calls from another thread are counted rather than failed here; the fixture checks the count
    // after each test.
    if (GetCurrentThreadId() != ActiveRecorder->CallerThread) ++ActiveRecorder->CallsOnOtherThreads;
    ActiveRecorder->Statuses.push_back(status);
    // Without a handler the engine is told to go on.
    return ActiveRecorder->OnStatus ? ActiveRecorder->OnStatus(status) : StatusGoOn;
}

std::int32_t QVAPI RecordError(std::int32_t code, std::uint32_t, const char* detail) {
    // The message text is fetched while the execute call is still running.
    TCallbackRecorder::TError error{code, detail ? detail : "", EngineMessage(code)};
    if (GetCurrentThreadId() != ActiveRecorder->CallerThread) ++ActiveRecorder->CallsOnOtherThreads;
    ActiveRecorder->Errors.push_back(error);
    return ActiveRecorder->OnError ? ActiveRecorder->OnError(error) : ErrorGoOn;
}

const char SessionManager[] = "SYSTEM\\CurrentControlSet\\Control\\Session Manager";

// Entries are native paths ("\\??\\C:\\..."); a target that may be replaced starts with "!".
std::string PlainPath(std::string path) {
    if (path.rfind("!", 0) == 0) path.erase(0, 1);
    if (path.rfind("\\??\\", 0) == 0) path.erase(0, 4);
    return path;
}

}  // namespace

TScratchFolder::TScratchFolder() {
    // The counter together with the process id makes each folder name unique across objects and
    // across test processes running at once.
    static std::atomic<int> counter{0};
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    path_ = std::string(temp) + "qvengine-" + std::to_string(GetCurrentProcessId()) + "-" +
            std::to_string(++counter);
    // Clears anything an earlier process with the same id left under this name before creating the
    // folder.
    RemoveTree(path_);
    if (!CreateDirectoryA(path_.c_str(), nullptr)) throw std::runtime_error("cannot create " + path_);
}

TScratchFolder::~TScratchFolder() { RemoveTree(path_); }

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return text;
}

// With no backslash, npos is passed as the length and the whole path comes back.
std::string ParentOf(const std::string& path) { return path.substr(0, path.find_last_of('\\')); }

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string ReadFileBytes(const std::string& path) {
    qv::TFileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, 0, nullptr));
    if (!file) throw std::runtime_error("cannot read " + path);
    std::string bytes;
    char block[65536];
    DWORD read = 0;
    while (ReadFile(file.Get(), block, sizeof(block), &read, nullptr) && read > 0) bytes.append(block, read);
    return bytes;
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    qv::TFileHandle file(
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) throw std::runtime_error("cannot write " + path);
    DWORD written = 0;
    WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

std::map<std::string, std::string> Snapshot(const std::string& folder) {
    std::map<std::string, std::string> files;
    qvsupport::WalkFiles(folder, [&](const std::string& relative, std::uint64_t) {
        // Keys are lowered, so comparisons ignore case, and two files whose names differ only in
        // case share one key.
        files[Lowered(relative)] = ReadFileBytes(folder + "\\" + relative);
    });
    return files;
}

std::map<std::string, std::uint64_t> PayloadFiles(const std::string& source, std::int32_t code) {
    std::map<std::string, std::uint64_t> files;
    qvsupport::WalkFiles(source + "\\payload\\" + std::to_string(code),
                         [&](const std::string& relative, std::uint64_t size) { files[relative] = size; });
    return files;
}

TInstallOptions MakeOptions(std::initializer_list<std::int32_t> codes) {
    return MakeOptions(std::vector<std::int32_t>(codes));
}

TInstallOptions MakeOptions(const std::vector<std::int32_t>& codes) {
    TInstallOptions options = 0;
    // Any nonzero result becomes an exception, so a test stops at once instead of running with a
    // partial option set.
    if (qvs_install_clear_options(&options) != 0) throw std::runtime_error("clear failed");
    for (std::int32_t code : codes)
        if (qvs_install_set_option(&options, code) != 0) throw std::runtime_error("set failed");
    return options;
}

std::string EngineMessage(std::int32_t code) {
    char text[MessageBufferSize] = {};
    // The buffer starts zeroed, so a call that writes nothing gives an empty string.
    qvs_install_get_message(0, code, text, MessageBufferSize);
    return text;
}

std::int32_t TCallbackRecorder::Execute(TInstallOptions options, const std::string& source,
                                        const std::string& dest, char* uninstallInfo) {
    ActiveRecorder = this;
    // Taken on this thread so that the callbacks can compare their own thread against it.
    CallerThread = GetCurrentThreadId();
    std::int32_t result = qvs_install_execute(options, source.c_str(), dest.c_str(), RecordStatus, 0,
                                              RecordError, 0, uninstallInfo);
    ActiveRecorder = nullptr;
    return result;
}

std::string ServiceBinaryPath() {
    qv::TServiceHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
    qv::TServiceHandle service(OpenServiceA(manager.Get(), kVellardServiceName, SERVICE_QUERY_CONFIG));
    // A service or manager that cannot be opened gives an empty string, which tests read as not
    // registered.
    if (!service) return {};
    // 8 KB is the most that the service manager returns.
    std::vector<char> storage(8192);
    auto* config = reinterpret_cast<QUERY_SERVICE_CONFIGA*>(storage.data());
    DWORD needed = 0;
    // needed is not used to retry, so a failed query also gives an empty string.
    if (!QueryServiceConfigA(service.Get(), config, static_cast<DWORD>(storage.size()), &needed)) return {};
    return config->lpBinaryPathName;
}

std::vector<std::string> DelayedRenames() {
    std::vector<std::string> entries;
    qv::TRegKey key;
    // A missing key and a missing value both give an empty list.
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, SessionManager, 0, KEY_READ, key.Receive()) != ERROR_SUCCESS)
        return entries;
    DWORD size = 0;
    if (RegQueryValueExA(key.Get(), "PendingFileRenameOperations", nullptr, nullptr, nullptr, &size) !=
        ERROR_SUCCESS)
        return entries;
    // The first query gives only the size; the second fills the string, including the list's
    // terminating NULs.
    std::string data(size, '\0');
    RegQueryValueExA(key.Get(), "PendingFileRenameOperations", nullptr, nullptr,
                     reinterpret_cast<BYTE*>(data.data()), &size);
    // Pairs of source and target; an empty target (a deletion) is an empty string in the list.
    std::size_t start = 0;
    // Splits on each NUL, and consecutive NULs give empty strings, so an empty deletion target
    // keeps its place in the pairs.
    while (start < data.size()) {
        std::size_t end = data.find('\0', start);
        if (end == std::string::npos) end = data.size();
        entries.push_back(data.substr(start, end - start));
        start = end + 1;
    }
    while (!entries.empty() && entries.back().empty() && entries.size() % 2 == 1) entries.pop_back();
    return entries;
}

std::optional<std::string> ScheduledReplacementOf(const std::vector<std::string>& renames,
                                                  const std::string& target) {
    // Walks whole pairs only, so a trailing unpaired entry is ignored; both sides are compared
    // lowered, after their prefixes are removed.
    for (std::size_t i = 0; i + 1 < renames.size(); i += 2)
        if (Lowered(PlainPath(renames[i + 1])) == Lowered(target)) return PlainPath(renames[i]);
    return std::nullopt;
}

void ApplyDelayedRenames(const std::string& text) {
    std::vector<std::string> renames = DelayedRenames();
    std::string needle = Lowered(text);
    for (std::size_t i = 0; i + 1 < renames.size(); i += 2) {
        // Matches on the source entry alone, ignoring case.
        if (Lowered(renames[i]).find(needle) == std::string::npos) continue;
        std::string source = PlainPath(renames[i]);
        // An empty target means the source is deleted.
        if (renames[i + 1].empty())
            DeleteFileA(source.c_str());
        else
            MoveFileExA(source.c_str(), PlainPath(renames[i + 1]).c_str(),
                        renames[i + 1].rfind("!", 0) == 0 ? MOVEFILE_REPLACE_EXISTING : 0);
    }
    // The same text then removes the carried-out pairs from the registry list.
    ForgetDelayedRenames(text);
}

void ForgetDelayedRenames(const std::string& text) {
    std::vector<std::string> entries = DelayedRenames();
    std::string kept;
    std::string needle = Lowered(text);
    for (std::size_t i = 0; i + 1 < entries.size(); i += 2) {
        // Pairs whose source holds the text are dropped, and the rest are rebuilt in order as
        // NUL-terminated strings.
        if (Lowered(entries[i]).find(needle) != std::string::npos) continue;
        kept += entries[i] + '\0' + entries[i + 1] + '\0';
    }
    qv::TRegKey key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, SessionManager, 0, KEY_SET_VALUE, key.Receive()) != ERROR_SUCCESS)
        return;
    // An empty result deletes the value instead of writing an empty list.
    if (kept.empty()) {
        RegDeleteValueA(key.Get(), "PendingFileRenameOperations");
    } else {
        // This extra NUL ends the multi-string list.
        kept += '\0';
        RegSetValueExA(key.Get(), "PendingFileRenameOperations", 0, REG_MULTI_SZ,
                       reinterpret_cast<const BYTE*>(kept.data()), static_cast<DWORD>(kept.size()));
    }
}

DWORD RunAndWait(const std::string& commandLine) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    // CreateProcessA may write into the command line, so it gets a writable copy.
    std::string line = commandLine;
    // A failed launch returns 0xFFFFFFFF and a timeout 0xFFFFFFFE; 0xFFFFFFFD remains if the exit
    // code cannot be read.
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return 0xFFFFFFFF;
    // The wrappers close both handles on every return path.
    qv::TKernelHandle processHandle(process.hProcess);
    qv::TKernelHandle threadHandle(process.hThread);
    // Waits at most 60 seconds, and a timeout returns without ending the process.
    if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) return 0xFFFFFFFE;
    DWORD code = 0xFFFFFFFD;
    GetExitCodeProcess(process.hProcess, &code);
    return code;
}

}  // namespace enginetest

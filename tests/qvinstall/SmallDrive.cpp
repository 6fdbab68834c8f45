/*
 * Gives one test a fixed-size drive under Wine. The constructor finds Wine's Unix-path export in
 * kernel32, derives the prefix's drive-link folder from the Unix path of C:, and picks the first
 * free letter. It then runs a shell script that mounts a memory file system and links it under
 * that letter. Any failure leaves its reason in missing_ and stops early. RunScript writes each
 * script into the work_ folder, starts /bin/sh on it and waits for the one-line report, which the
 * script publishes by renaming a ".part" file. The destructor runs the unmount script only when a
 * mount point was recorded.
 */
#include "SmallDrive.h"

#include <windows.h>

#include "Waiting.h"
#include "WideText.h"

namespace enginetest {
namespace {

using TUnixFileName = char*(CDECL*)(LPCWSTR);

// Returns null outside Wine, and the constructor uses exactly that as its test. UnixPath calls the
// result without a check, so UnixPath may only run after the constructor has found the function.
TUnixFileName UnixFileNameFunction() {
    return reinterpret_cast<TUnixFileName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
}

// Each script reports one line into the file named by its first argument, written whole by a rename.
constexpr char MountScript[] = R"(PATH=/usr/sbin:/usr/bin:/sbin:/bin
status=$1 kilobytes=$2 link=$3
report() { echo "$1" >"$status.part" && mv "$status.part" "$status"; }
folder=$(mktemp -d /tmp/qvsmalldrive.XXXXXX) || { report "no folder to mount on"; exit 0; }
if ! out=$(mount -t tmpfs -o "size=${kilobytes}k" qvsmalldrive "$folder" 2>&1); then
  rmdir "$folder"; report "the drive cannot be mounted here: $out"; exit 0
fi
if ! out=$(ln -s "$folder" "$link" 2>&1); then
  umount "$folder"; rmdir "$folder"; report "the drive letter is taken: $out"; exit 0
fi
report "mounted $folder"
)";

// Removes the letter's link, unmounts, and falls back to a lazy unmount when the normal one fails.
// It then removes the folder and reports "unmounted" by the same rename.
constexpr char UnmountScript[] = R"(PATH=/usr/sbin:/usr/bin:/sbin:/bin
status=$1 folder=$2 link=$3
rm -f "$link"
umount "$folder" 2>/dev/null || umount -l "$folder"
rmdir "$folder"
echo "unmounted" >"$status.part" && mv "$status.part" "$status"
)";

// Letters that the test bed's drives leave free.
constexpr char Letters[] = "klmopstuvwxy";

}  // namespace

TSmallDrive::TSmallDrive(std::uint32_t kilobytes) {
    if (!UnixFileNameFunction()) {
        missing_ = "not running under Wine";
        return;
    }
    // The Unix path of C: must end in "/dosdevices/c:/". Otherwise there is no link folder in
    // which to add a letter.
    std::string driveC = UnixPath("C:\\");
    const std::string suffix = "/dosdevices/c:/";
    if (driveC.size() <= suffix.size() ||
        driveC.compare(driveC.size() - suffix.size(), suffix.size(), suffix)) {
        missing_ = "no drive links in the Wine prefix: " + driveC;
        return;
    }
    char letter = 0;
    // The first letter of the list whose root Windows reports as DRIVE_NO_ROOT_DIR is taken.
    for (const char* candidate = Letters; *candidate && !letter; ++candidate)
        if (GetDriveTypeA((std::string(1, *candidate) + ":\\").c_str()) == DRIVE_NO_ROOT_DIR)
            letter = *candidate;
    if (!letter) {
        missing_ = "no free drive letter";
        return;
    }
    // Cuts "c:/" off the end and appends the letter. For example, ".../dosdevices/c:/" becomes
    // ".../dosdevices/k:".
    std::string link = driveC.substr(0, driveC.size() - 3) + letter + ":";
    std::string report = RunScript("mount", MountScript, std::to_string(kilobytes) + " \"" + link + "\"");
    const std::string mounted = "mounted ";
    // Anything that does not start with "mounted " is the script's reason for failing, or
    // RunScript's own.
    if (report.rfind(mounted, 0) != 0) {
        missing_ = report;
        return;
    }
    mountPoint_ = report.substr(mounted.size());
    link_ = link;
    root_ = std::string(1, static_cast<char>(letter - 'a' + 'A')) + ":\\";
    // mountPoint_ is already set at this point, so the destructor still unmounts even though the
    // drive is reported missing.
    if (GetFileAttributesA(root_.c_str()) == INVALID_FILE_ATTRIBUTES) missing_ = "Wine does not see " + root_;
}

TSmallDrive::~TSmallDrive() {
    // An empty mountPoint_ means the mount never succeeded, so there is nothing to undo.
    if (mountPoint_.empty()) return;
    RunScript("unmount", UnmountScript, "\"" + mountPoint_ + "\" \"" + link_ + "\"");
}

std::string TSmallDrive::RunScript(const std::string& name, const std::string& script,
                                   const std::string& arguments) {
    // The names come from the script's name, so the mount and unmount runs keep separate files in
    // the same work folder.
    std::string scriptFile = work_ / (name + ".sh");
    std::string statusFile = work_ / (name + ".status");
    WriteFileBytes(scriptFile, script);
    std::string line =
        "/bin/sh \"" + UnixPath(scriptFile) + "\" \"" + UnixPath(statusFile) + "\" " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    // Wine runs a Linux program without a process handle to wait on: the script's report is awaited.
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return "the shell cannot be started";
    // The handles are closed without waiting. Completion is judged only by the status file, which
    // exists only once its content is whole.
    if (process.hProcess) CloseHandle(process.hProcess);
    if (process.hThread) CloseHandle(process.hThread);
    // After 30000 with no status file, WaitUntil gives up and the caller gets this text instead of
    // a report.
    if (!uitest::WaitUntil([&] { return Exists(statusFile); }, 30000))
        return "the " + name + " script did not report";
    std::string report = ReadFileBytes(statusFile);
    while (!report.empty() && (report.back() == '\n' || report.back() == '\r')) report.pop_back();
    return report;
}

std::string TSmallDrive::UnixPath(const std::string& path) const {
    std::string linuxPath;
    // An empty result means Wine gave no Unix name for the path. The buffer it returns is freed
    // from the process heap.
    if (char* name = UnixFileNameFunction()(qv::Widened(path).c_str())) {
        linuxPath = name;
        HeapFree(GetProcessHeap(), 0, name);
    }
    return linuxPath;
}

}  // namespace enginetest

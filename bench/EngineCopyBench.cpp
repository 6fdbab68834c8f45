// Compares the engine's execute with a plain loop of CopyFileA over the same payload files:
//   engine_copy_bench.exe <kit folder> <scratch folder> [rounds]
// Prints the time of each round and the ratio of the best times.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "FileTree.h"
#include "QVInstall.h"
#include "SystemHandles.h"

namespace {

// Option codes given to the engine by RunEngine and by main's precheck. main also uses each one as
// the name of a payload subfolder, so the copy loop copies the same set of codes.
constexpr std::int32_t Codes[] = {1011, 1001, 1002, 1003, 1007, 1015, 1013, 1014};

// One payload file. Source is its full path. Relative is its path below its code folder and is
// also its path below the copy loop's destination. Size only feeds the printed total.
struct TFile {
    std::string Source;
    std::string Relative;
    std::uint64_t Size;
};

// Appends without clearing, so main's calls for all the codes collect into one vector.
void List(const std::string& root, std::vector<TFile>& files) {
    qvsupport::WalkFiles(root, [&](const std::string& relative, std::uint64_t size) {
        files.push_back({root + "\\" + relative, relative, size});
    });
}

// Creates a folder and any missing parents. When creation fails with ERROR_PATH_NOT_FOUND, the
// parent is created first by recursion and the folder is tried again. Example: with only S
// present, "S\copyloop\a" fails, "S\copyloop" is created, then "a" is. The known set spares a
// system call for every later file in a folder already seen.
void CreateFolderChain(const std::string& folder, std::set<std::string>& known) {
    if (known.count(folder)) return;
    if (!CreateDirectoryA(folder.c_str(), nullptr) && GetLastError() == ERROR_PATH_NOT_FOUND) {
        CreateFolderChain(folder.substr(0, folder.find_last_of('\\')), known);
        CreateDirectoryA(folder.c_str(), nullptr);
    }
    known.insert(folder);
}

// Elapsed seconds since start, from the performance counter; the frequency is read again on each
// call.
double Seconds(LARGE_INTEGER start) {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return double(now.QuadPart - start.QuadPart) / double(frequency.QuadPart);
}

// Shared by the callbacks and the copy loop. Problems adds the engine's error reports to the
// failed CopyFileA calls. Both counters run across all rounds and are printed once at the end.
int Reports = 0;
int Problems = 0;
// Ignores its arguments and always lets the engine go on, so the engine pays for no progress
// display.
std::int32_t QVAPI CountStatus(std::int32_t, std::uint32_t, const char*) {
    ++Reports;
    return StatusGoOn;
}
// Answers ErrorGoOn, so the engine continues past each error instead of retrying or stopping.
std::int32_t QVAPI CountError(std::int32_t, std::uint32_t, const char*) {
    ++Problems;
    return ErrorGoOn;
}

// This process's peak working set in MB: the engine's memory shows as its rise over an execute call.
double PeakMegabytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    // Gives 0 when the query fails.
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
    return double(counters.PeakWorkingSetSize) / (1024 * 1024);
}

// Builds a fresh option set from Codes on every call. Only the execute call and the memory reads
// around it are timed.
double RunEngine(const std::string& kit, const std::string& destination) {
    TInstallOptions options = 0;
    qvs_install_clear_options(&options);
    for (std::int32_t code : Codes) qvs_install_set_option(&options, code);
    char info[PathBufferSize] = {};
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    double peakBefore = PeakMegabytes();
    std::int32_t result =
        qvs_install_execute(options, kit.c_str(), destination.c_str(), CountStatus, 0, CountError, 0, info);
    double seconds = Seconds(start);
    if (result != 0) std::printf("  execute returned %d\n", result);
    // The peak working set never falls during a process's life. So the "after" value is the
    // highest reached over all rounds so far, and only the first round isolates one call's rise.
    std::printf("  peak working set before execute %.1f MB, after %.1f MB\n", peakBefore, PeakMegabytes());
    return seconds;
}

// The timing includes creating the folders. known starts empty each round because main removed the
// destination tree before the call.
double RunCopyLoop(const std::vector<TFile>& files, const std::string& destination) {
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    std::set<std::string> known;
    CreateFolderChain(destination, known);
    for (const TFile& file : files) {
        std::string target = destination + "\\" + file.Relative;
        CreateFolderChain(target.substr(0, target.find_last_of('\\')), known);
        // FALSE lets the copy overwrite a target that already exists.
        if (!CopyFileA(file.Source.c_str(), target.c_str(), FALSE)) ++Problems;
    }
    return Seconds(start);
}

// Opens the manager with connect rights and the service with DELETE only. If the service is
// absent, the handle stays empty and nothing is deleted. The handles close in reverse order of
// declaration, the service first.
void DeleteVellardService() {
    qv::TServiceHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
    qv::TServiceHandle service(OpenServiceA(manager.Get(), "QuorvantaVellard", DELETE));
    if (service) DeleteService(service.Get());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::printf("usage: engine_copy_bench <kit folder> <scratch folder> [rounds]\n");
        return 2;
    }
    std::string kit = argv[1], scratch = argv[2];
    // Defaults to 3. A value below 1 or text that is not a number gives 1.
    int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
    std::vector<TFile> files;
    LARGE_INTEGER listStart;
    QueryPerformanceCounter(&listStart);
    // The listing is timed apart from the rounds, so no copy-loop time includes it.
    for (std::int32_t code : Codes) List(kit + "\\payload\\" + std::to_string(code), files);
    double listing = Seconds(listStart);
    std::uint64_t bytes = 0;
    for (const TFile& file : files) bytes += file.Size;
    std::printf("payload: %zu files, %.1f MB, listed in %.2f s\n", files.size(),
                double(bytes) / (1024 * 1024), listing);

    CreateDirectoryA(scratch.c_str(), nullptr);
    TInstallOptions options = 0;
    qvs_install_clear_options(&options);
    for (std::int32_t code : Codes) qvs_install_set_option(&options, code);
    LARGE_INTEGER precheckStart;
    QueryPerformanceCounter(&precheckStart);
    // Runs once before the rounds. Its result is only printed.
    std::int32_t precheck = qvs_install_precheck(options, kit.c_str(), (scratch + "\\engine").c_str());
    std::printf("engine precheck (lists the payload): %.2f s, result %d\n", Seconds(precheckStart), precheck);
    qvs_install_clear_options(&options);

    std::string engineDest = scratch + "\\engine", loopDest = scratch + "\\copyloop";
    std::vector<double> engineTimes, loopTimes;
    for (int round = 0; round < rounds; ++round) {
        // Both trees are removed at the start of each round, so each side copies into an empty
        // destination.
        qvsupport::RemoveTree(engineDest);
        qvsupport::RemoveTree(loopDest);
        // Alternate the order so that neither side always meets a warmer cache.
        if (round % 2 == 0) {
            engineTimes.push_back(RunEngine(kit, engineDest));
            loopTimes.push_back(RunCopyLoop(files, loopDest));
        } else {
            loopTimes.push_back(RunCopyLoop(files, loopDest));
            engineTimes.push_back(RunEngine(kit, engineDest));
        }
        std::printf("round %d: engine %.2f s, CopyFileA loop %.2f s\n", round + 1, engineTimes.back(),
                    loopTimes.back());
    }
    qvsupport::RemoveTree(engineDest);
    qvsupport::RemoveTree(loopDest);
    DeleteVellardService();
    // rounds is at least 1, so both vectors hold a time. Example: best times of 4.2 s and 3.5 s
    // print a ratio of 1.200.
    double engineBest = *std::min_element(engineTimes.begin(), engineTimes.end());
    double loopBest = *std::min_element(loopTimes.begin(), loopTimes.end());
    std::printf("best: engine %.2f s, CopyFileA loop %.2f s, ratio %.3f (status reports %d, problems %d)\n",
                engineBest, loopBest, engineBest / loopBest, Reports, Problems);
    return 0;
}

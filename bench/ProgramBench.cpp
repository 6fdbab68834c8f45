// Figures of the whole program against yardsticks, in one run:
//   program_bench.exe <kit folder with setup.exe> <minimal window program> <scratch folder>
//                     [start-up rounds] [install rounds]
// Start-up: process start until the wizard is shown and the program waits for input, against a
// program that shows one window. Install: the Install press until the finish page, against the
// engine's execute alone with callbacks that do nothing. Memory: setup.exe's peak working set on the
// first page, before the Install press and at the finish page.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "KitFolder.h"
#include "QVInstall.h"
#include "SetupProcess.h"
#include "SetupSession.h"
#include "SystemEntries.h"
#include "Windows.h"

namespace {

constexpr std::int32_t Codes[] = {1011, 1001, 1002, 1003, 1007, 1015, 1013, 1014};
constexpr DWORD StartTimeout = 120000;
constexpr DWORD InstallTimeout = 1800000;

double Seconds(LARGE_INTEGER start) {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return double(now.QuadPart - start.QuadPart) / double(frequency.QuadPart);
}

LARGE_INTEGER Now() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Seconds from process start until the program waits for input and its window is visible; negative
// when the window did not show.
double StartUntilShown(const std::string& program, bool setup) {
    LARGE_INTEGER start = Now();
    e2e::TSetupProcess process(program);
    process.WaitForIdle(StartTimeout);
    // Polled every millisecond: the 20 ms step of the tests' own waits would blur a start-up time.
    bool shown = uitest::WaitUntil(
        [&] {
            if (setup) return e2e::FindForm(process.Id(), "TSetupDialogFrm") != nullptr;
            HWND window = FindWindowA("QvMinimalWindow", nullptr);
            DWORD owner = 0;
            if (window != nullptr) GetWindowThreadProcessId(window, &owner);
            return owner == process.Id() && IsWindowVisible(window);
        },
        StartTimeout, 1);
    double seconds = Seconds(start);
    process.Kill();
    return shown ? seconds : -1;
}

std::int32_t QVAPI IgnoreStatus(std::int32_t, std::uint32_t, const char*) { return StatusGoOn; }
std::int32_t QVAPI IgnoreError(std::int32_t, std::uint32_t, const char*) { return ErrorGoOn; }

double RunEngine(const std::string& kit, const std::string& destination) {
    TInstallOptions options = 0;
    qvs_install_clear_options(&options);
    for (std::int32_t code : Codes) qvs_install_set_option(&options, code);
    char info[PathBufferSize] = {};
    LARGE_INTEGER start = Now();
    std::int32_t result =
        qvs_install_execute(options, kit.c_str(), destination.c_str(), IgnoreStatus, 0, IgnoreError, 0, info);
    double seconds = Seconds(start);
    if (result != 0) std::printf("  execute returned %d\n", result);
    return seconds;
}

struct TProgramRun {
    double seconds = -1;
    double installing = -1;  // until the progress panel hid at the engine's last report
    SIZE_T firstPagePeak = 0;
    SIZE_T beforeInstallPeak = 0;
    SIZE_T copiedPeak = 0;  // when the progress panel hid, before the shortcuts and the service start
    SIZE_T peakWorkingSet = 0;
};

SIZE_T PeakWorkingSet(DWORD processId) {
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    SIZE_T peak = 0;
    if (process != nullptr && GetProcessMemoryInfo(process, &counters, sizeof counters))
        peak = counters.PeakWorkingSetSize;
    if (process != nullptr) CloseHandle(process);
    return peak;
}

double Megabytes(SIZE_T bytes) { return double(bytes) / (1024 * 1024); }

// Drives setup.exe to the component page, presses Install and waits for the finish page.
TProgramRun RunProgram(const std::string& kit, const std::string& destination) {
    TProgramRun run;
    e2e::TSetupSession setup(kit);
    HWND firstPage = setup.Wizard();
    if (firstPage != nullptr) e2e::Settle(firstPage);
    run.firstPagePeak = PeakWorkingSet(setup.Id());
    if (!setup.GoToComponents()) {
        std::printf("  the wizard stopped at \"%s\"\n", setup.PageCaption().c_str());
        return run;
    }
    HWND path = setup.Control("ComponentDestPath");
    e2e::TypeText(path, destination);
    e2e::Settle(path);
    HWND install = setup.Control("next");
    if (e2e::WindowText(install) != "&Install") {
        std::printf("  the component page has no Install button\n");
        return run;
    }
    HWND panel = e2e::FindControl(setup.Backdrop(), "PregressPanel");
    HWND wizard = e2e::FindForm(setup.Id(), "TSetupDialogFrm");
    bool panelShown = false;
    run.beforeInstallPeak = PeakWorkingSet(setup.Id());
    LARGE_INTEGER start = Now();
    e2e::PostClick(install);
    bool finished = e2e::WaitUntil(
        [&] {
            if (panel != nullptr && run.installing < 0) {
                if (IsWindowVisible(panel)) {
                    panelShown = true;
                } else if (panelShown) {
                    run.installing = Seconds(start);
                    run.copiedPeak = PeakWorkingSet(setup.Id());
                }
            }
            // The wizard is hidden while the engine works: only a shown wizard is asked for its
            // caption, so that the polling sends setup.exe no messages during the installation.
            return IsWindowVisible(wizard) && setup.WaitForPage(e2e::kFinishCaption, 0);
        },
        InstallTimeout);
    double seconds = Seconds(start);
    if (!finished) {
        std::printf("  the wizard stopped at \"%s\"\n", setup.PageCaption().c_str());
        return run;
    }
    run.seconds = seconds;
    run.peakWorkingSet = PeakWorkingSet(setup.Id());
    setup.Press("next");
    setup.WaitForExit();
    return run;
}

// Leaves no service, uninstall entry, shortcut or destination of an earlier run behind.
void Clean(const std::string& destination) {
    e2e::RemoveProductEntries();
    e2e::RemoveTree(destination);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::printf(
            "usage: program_bench <kit folder> <minimal window program> <scratch folder> "
            "[start-up rounds] [install rounds]\n");
        return 2;
    }
    std::string kit = argv[1], minimal = argv[2], scratch = argv[3];
    int startRounds = argc > 4 ? std::max(1, std::atoi(argv[4])) : 7;
    int installRounds = argc > 5 ? std::max(1, std::atoi(argv[5])) : 3;
    std::string setupProgram = kit + "\\setup.exe";

    // The first start in a fresh prefix loads and caches much that later starts find ready.
    StartUntilShown(minimal, false);
    StartUntilShown(setupProgram, true);
    std::vector<double> minimalTimes, setupTimes;
    for (int round = 0; round < startRounds; ++round) {
        bool setupFirst = round % 2 == 1;
        if (setupFirst) setupTimes.push_back(StartUntilShown(setupProgram, true));
        minimalTimes.push_back(StartUntilShown(minimal, false));
        if (!setupFirst) setupTimes.push_back(StartUntilShown(setupProgram, true));
        std::printf("start-up round %d: setup.exe %.3f s, minimal window %.3f s\n", round + 1,
                    setupTimes.back(), minimalTimes.back());
    }
    double setupStart = Median(setupTimes), minimalStart = Median(minimalTimes);
    std::printf("start-up median: setup.exe %.3f s, minimal window %.3f s, ratio %.2f\n", setupStart,
                minimalStart, setupStart / minimalStart);

    CreateDirectoryA(scratch.c_str(), nullptr);
    std::string engineDest = scratch + "\\engine", programDest = scratch + "\\program";
    std::vector<double> engineTimes, programTimes, installingTimes;
    SIZE_T peak = 0, firstPage = 0, rise = 0;
    for (int round = 0; round < installRounds; ++round) {
        Clean(engineDest);
        Clean(programDest);
        // Alternate the order so that neither side always meets a warmer cache.
        auto engine = [&] {
            engineTimes.push_back(RunEngine(kit, engineDest));
            Clean(engineDest);
        };
        auto program = [&] {
            TProgramRun run = RunProgram(kit, programDest);
            programTimes.push_back(run.seconds);
            installingTimes.push_back(run.installing);
            peak = std::max(peak, run.peakWorkingSet);
            firstPage = std::max(firstPage, run.firstPagePeak);
            if (run.peakWorkingSet > run.beforeInstallPeak)
                rise = std::max(rise, run.peakWorkingSet - run.beforeInstallPeak);
            std::printf(
                "  peak working set: first page %.1f MB, before the Install press %.1f MB, progress panel "
                "gone %.1f MB, finish page %.1f MB\n",
                Megabytes(run.firstPagePeak), Megabytes(run.beforeInstallPeak), Megabytes(run.copiedPeak),
                Megabytes(run.peakWorkingSet));
            Clean(programDest);
        };
        if (round % 2 == 0) {
            engine();
            program();
        } else {
            program();
            engine();
        }
        std::printf(
            "install round %d: setup.exe %.2f s (progress panel gone after %.2f s), engine alone %.2f s\n",
            round + 1, programTimes.back(), installingTimes.back(), engineTimes.back());
    }
    double programInstall = Median(programTimes), engineInstall = Median(engineTimes);
    std::printf("install median: setup.exe %.2f s, engine alone %.2f s, overhead %+.1f %%\n", programInstall,
                engineInstall, (programInstall / engineInstall - 1) * 100);
    // The two runs of a round meet the same state of the disk, so their ratio varies less than either.
    std::vector<double> ratios;
    for (std::size_t i = 0; i < programTimes.size(); ++i) ratios.push_back(programTimes[i] / engineTimes[i]);
    std::printf("install overhead, median of the rounds' own ratios: %+.1f %%\n", (Median(ratios) - 1) * 100);
    // Install press to the engine's last report: the precheck and the execute call with the progress
    // display, without the shortcuts, the uninstall entry and the Vellard start that follow.
    ratios.clear();
    for (std::size_t i = 0; i < installingTimes.size(); ++i)
        ratios.push_back(installingTimes[i] / engineTimes[i]);
    std::printf(
        "until the progress panel is gone: median %.2f s, against the engine alone %+.1f %% "
        "(median of the rounds' own ratios)\n",
        Median(installingTimes), (Median(ratios) - 1) * 100);
    std::printf(
        "peak working set of setup.exe: %.1f MB at the finish page, %.1f MB on the first page; "
        "the install added at most %.1f MB to the peak before its press\n",
        Megabytes(peak), Megabytes(firstPage), Megabytes(rise));
    return 0;
}

// setup.exe started as a separate process against the recording test engine: the catalogue
// requests in order, the start-up message boxes, the names that the component list shows, and the
// ways out through the exit confirmation, driven by window messages as a person would.
#include <gtest/gtest.h>

#include <objbase.h>
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "ProgramFolder.h"
#include "SetupProcess.h"
#include "TestEngine.h"
#include "Waiting.h"
#include "WindowProbe.h"

namespace {

const std::int32_t kCodes[] = {1001, 1002, 1003, 1007, 1015, 1013, 1014};
const char* const kBoxCaption = "SetupMsgs module init failed";
// setup.exe's windows may take a while to come or go on a slow machine.
constexpr DWORD kWindowTimeoutMs = 30000;

// Whether upper comes to lie above lower: the window manager's order follows a new window's showing
// a moment later, which a slow machine makes visible.
bool SettlesAbove(HWND upper, HWND lower) {
    return uitest::WaitUntil([&] { return uitest::IsAbove(upper, lower); }, kWindowTimeoutMs);
}

// The 21 catalogue requests: size, name and description of each component in catalogue order.
std::vector<std::string> CatalogueRequests() {
    std::vector<std::string> lines;
    for (std::int32_t code : kCodes) {
        lines.push_back("get_info(2," + std::to_string(code) + ",4)");
        lines.push_back("get_info(3," + std::to_string(code) + ",300)");
        lines.push_back("get_info(4," + std::to_string(code) + ",300)");
    }
    return lines;
}

std::vector<std::string> Head(const std::vector<std::string>& lines, size_t count) {
    return {lines.begin(), lines.begin() + std::min(count, lines.size())};
}

// One run of setup.exe with its own script and record file; killed if a test leaves it running.
class SetupProcess {
public:
    explicit SetupProcess(const qvtest::Script& script)
        : files_(script), process_(qvsupport::ProgramFolder() + "\\setup.exe", files_.Environment()) {}

    DWORD Id() const { return process_.Id(); }
    bool Running() const { return process_.Running(); }
    // The exit code, or -1 when the program did not end in time (its windows are then listed).
    long WaitForExit(DWORD milliseconds = 30000) {
        if (!uitest::WaitUntil([&] { return !process_.Running(); }, milliseconds)) {
            for (const std::string& caption : uitest::VisibleCaptions(Id())) {
                ADD_FAILURE() << "setup.exe still shows \"" << caption << "\"";
            }
        }
        return process_.WaitForExit(0);
    }
    std::vector<std::string> Records() const { return qvtest::readRecordFile(files_.recordPath); }

    HWND WaitForWindow(const std::string& caption) {
        HWND window = nullptr;
        uitest::WaitUntil(
            [&] {
                window = uitest::FindTopWindow(Id(), caption);
                return window != nullptr || !Running();
            },
            kWindowTimeoutMs);
        return window;
    }
    HWND WaitForWizard() { return WaitForWindow("Quorvanta Server setup"); }
    bool WaitUntilGone(HWND window) {
        return uitest::WaitUntil([&] { return !IsWindow(window) || !IsWindowVisible(window); },
                                 kWindowTimeoutMs);
    }

private:
    // The script that the test engine in setup.exe follows and the record it writes, removed again.
    struct TEngineFiles {
        explicit TEngineFiles(const qvtest::Script& script) {
            char temp[MAX_PATH] = {};
            GetTempPathA(MAX_PATH, temp);
            const std::string stem = std::string(temp) + "qv-startup-" +
                                     std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++runs);
            scriptPath = stem + ".script";
            recordPath = stem + ".record";
            DeleteFileA(recordPath.c_str());
            script.writeFile(scriptPath);
        }
        ~TEngineFiles() {
            DeleteFileA(scriptPath.c_str());
            DeleteFileA(recordPath.c_str());
        }
        std::map<std::string, std::string> Environment() const {
            return {{"QVTEST_SCRIPT", scriptPath}, {"QVTEST_RECORD", recordPath}};
        }
        static inline int runs = 0;
        std::string scriptPath;
        std::string recordPath;
    };

    TEngineFiles files_;
    e2e::TSetupProcess process_;
};

qvtest::Script NamedComponents() {
    qvtest::Script script;
    int index = 0;
    for (std::int32_t code : kCodes) {
        script.infoSize(code, 100 + index)
            .infoText(InfoOpName, code, "Component " + std::to_string(index))
            .infoText(InfoOpDescription, code, "Description " + std::to_string(index));
        ++index;
    }
    return script;
}

// The message box's text is its static control with the id -1.
std::string BoxText(HWND box) { return uitest::WindowText(GetDlgItem(box, 0xFFFF)); }

TEST(StartupProcess, AnsweredCatalogueComesFirstThenTheWizardShowsTheNamesInOrder) {
    SetupProcess setup(NamedComponents());
    const HWND wizard = setup.WaitForWizard();
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(uitest::FindTopWindow(setup.Id(), kBoxCaption, false), nullptr);

    const std::vector<std::string> records = setup.Records();
    ASSERT_GE(records.size(), 22u);
    EXPECT_EQ(Head(records, 21), CatalogueRequests());
    // The wizard's creation asks for the default destination only after the whole catalogue.
    EXPECT_EQ(records[21], "get_info(1,0,260)");

    std::vector<std::string> names;
    for (int i = 0; i < 7; ++i) names.push_back("Component " + std::to_string(i));
    EXPECT_EQ(uitest::ListItems(uitest::FindControl(wizard, "ComponentList")), names);

    const HWND backdrop = setup.WaitForWindow("Quorvanta setup");
    ASSERT_NE(backdrop, nullptr);
    RECT outer{};
    GetWindowRect(backdrop, &outer);
    EXPECT_EQ(outer.left, 0);
    EXPECT_EQ(outer.top, 0);
    EXPECT_EQ(outer.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(outer.bottom, GetSystemMetrics(SM_CYSCREEN));
    // The application's own window carries the title that the taskbar button shows.
    EXPECT_NE(uitest::FindTopWindow(setup.Id(), "Install Quorvanta", false), nullptr);
    EXPECT_TRUE(uitest::IsTopmost(wizard));
    EXPECT_TRUE(setup.Running());
}

// The test engine's record of the thread's COM apartment on entry to a request.
std::string Apartment(HRESULT result, int type) {
    char text[40];
    std::snprintf(text, sizeof text, "apartment(0x%08X,%d)", static_cast<unsigned>(result), type);
    return text;
}

TEST(StartupProcess, CatalogueLoadsBeforeComIsInitialisedAndTheFormsFindItInitialised) {
    qvtest::Script script = NamedComponents();
    script.recordApartment(true);
    SetupProcess setup(script);
    ASSERT_NE(setup.WaitForWizard(), nullptr);

    const std::vector<std::string> records = setup.Records();
    const std::vector<std::string> catalogue = CatalogueRequests();
    ASSERT_GE(records.size(), 2 * catalogue.size() + 2);
    for (size_t i = 0; i < catalogue.size(); ++i) {
        EXPECT_EQ(records[2 * i], catalogue[i]);
        EXPECT_EQ(records[2 * i + 1], Apartment(CO_E_NOTINITIALIZED, -1)) << catalogue[i];
    }
    // The wizard's creation asks for the default destination in the program's own apartment.
    EXPECT_EQ(records[2 * catalogue.size()], "get_info(1,0,260)");
    EXPECT_EQ(records[2 * catalogue.size() + 1], Apartment(S_OK, APTTYPE_MAINSTA));
}

TEST(StartupProcess, WizardCancelAsksUntilExitThenTheProgramEnds) {
    SetupProcess setup(NamedComponents());
    const HWND wizard = setup.WaitForWizard();
    ASSERT_NE(wizard, nullptr);
    const HWND cancel = uitest::FindControl(wizard, "Cancel");
    ASSERT_NE(cancel, nullptr);

    uitest::PostClick(cancel);
    HWND confirmation = setup.WaitForWindow("Exit Setup");
    ASSERT_NE(confirmation, nullptr);
    EXPECT_TRUE(SettlesAbove(confirmation, wizard));
    uitest::PostClick(uitest::FindControl(confirmation, "Resume"));
    ASSERT_TRUE(setup.WaitUntilGone(confirmation));
    EXPECT_TRUE(IsWindowVisible(wizard));
    EXPECT_TRUE(setup.Running());

    uitest::PostClick(cancel);
    confirmation = setup.WaitForWindow("Exit Setup");
    ASSERT_NE(confirmation, nullptr);
    uitest::PostClick(uitest::FindControl(confirmation, "exit"));
    EXPECT_EQ(setup.WaitForExit(), 0);
    // Nothing was installed: the run never got past the catalogue and the wizard's preparation.
    for (const std::string& line : setup.Records()) {
        EXPECT_EQ(line.rfind("precheck", 0), std::string::npos) << line;
        EXPECT_EQ(line.rfind("execute", 0), std::string::npos) << line;
    }
}

TEST(StartupProcess, BackdropCloseBoxAsksAboveTheWizardAndExitEndsTheProgram) {
    SetupProcess setup(NamedComponents());
    const HWND wizard = setup.WaitForWizard();
    ASSERT_NE(wizard, nullptr);
    const HWND backdrop = setup.WaitForWindow("Quorvanta setup");
    ASSERT_NE(backdrop, nullptr);

    // The confirmation's close box and Esc both count as Resume.
    for (int round = 0; round < 2; ++round) {
        uitest::PostCloseBox(backdrop);
        const HWND confirmation = setup.WaitForWindow("Exit Setup");
        ASSERT_NE(confirmation, nullptr) << round;
        EXPECT_TRUE(uitest::IsTopmost(confirmation)) << round;
        EXPECT_TRUE(SettlesAbove(confirmation, wizard)) << round;
        if (round == 0) {
            uitest::PostCloseBox(confirmation);
        } else {
            ASSERT_TRUE(
                uitest::WaitUntil([&] { return GetForegroundWindow() == confirmation; }, kWindowTimeoutMs));
            uitest::PostKey(uitest::KeyTarget(confirmation), VK_ESCAPE);
        }
        ASSERT_TRUE(setup.WaitUntilGone(confirmation)) << round;
        EXPECT_TRUE(setup.Running()) << round;
        EXPECT_TRUE(IsWindowVisible(backdrop)) << round;
    }

    uitest::PostCloseBox(backdrop);
    const HWND confirmation = setup.WaitForWindow("Exit Setup");
    ASSERT_NE(confirmation, nullptr);
    uitest::PostClick(uitest::FindControl(confirmation, "exit"));
    EXPECT_EQ(setup.WaitForExit(), 0);
}

TEST(StartupProcess, OneFailedRequestShowsOneWaitingBoxAndEndsWithoutTheWizard) {
    qvtest::Script script = NamedComponents();
    script.getInfoResult(InfoOpSize, 1007, {1});
    SetupProcess setup(script);

    const HWND box = setup.WaitForWindow(kBoxCaption);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(BoxText(box), "qvs_install_get_info (opsize) failed");
    // The application's window exists already and owns the box; it gets its title only later.
    const HWND owner = GetWindow(box, GW_OWNER);
    ASSERT_NE(owner, nullptr);
    char ownerClass[64] = {};
    GetClassNameA(owner, ownerClass, sizeof ownerClass);
    EXPECT_STREQ(ownerClass, "FormlibApplication");
    DWORD ownerProcess = 0;
    GetWindowThreadProcessId(owner, &ownerProcess);
    EXPECT_EQ(ownerProcess, setup.Id());
    // The box waits: the load stands at the failed request, the tenth, until OK is pressed.
    EXPECT_EQ(setup.Records(), Head(CatalogueRequests(), 10));
    EXPECT_TRUE(setup.Running());

    PostMessageA(box, WM_COMMAND, IDOK, 0);
    bool wizardSeen = false;
    bool secondBox = false;
    uitest::WaitUntil(
        [&] {
            wizardSeen = wizardSeen || uitest::FindTopWindow(setup.Id(), "Quorvanta Server setup") != nullptr;
            const HWND other = uitest::FindTopWindow(setup.Id(), kBoxCaption);
            secondBox = secondBox || (other != nullptr && other != box);
            return !setup.Running();
        },
        kWindowTimeoutMs);
    EXPECT_EQ(setup.WaitForExit(), 0);
    EXPECT_FALSE(wizardSeen);
    EXPECT_FALSE(secondBox);

    const std::vector<std::string> records = setup.Records();
    EXPECT_EQ(Head(records, 21), CatalogueRequests());
    // The forms were still created: the wizard asked for the default destination.
    ASSERT_GE(records.size(), 22u);
    EXPECT_EQ(records[21], "get_info(1,0,260)");
}

TEST(StartupProcess, EveryRequestFailingShowsTheFirstBoxOnlyUntilOk) {
    qvtest::Script script;
    for (std::int32_t code : kCodes) {
        for (std::int32_t type : {InfoOpSize, InfoOpName, InfoOpDescription})
            script.getInfoResult(type, code, {5});
    }
    SetupProcess setup(script);

    const HWND box = setup.WaitForWindow(kBoxCaption);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(BoxText(box), "qvs_install_get_info (opsize) failed");
    EXPECT_EQ(setup.Records(), Head(CatalogueRequests(), 1));

    // After OK the other twenty boxes close by themselves and the program ends. Under Wine on a
    // screen without a window manager each box still takes a second or two to come and go.
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(setup.WaitForExit(180000), 0);
    EXPECT_EQ(Head(setup.Records(), 21), CatalogueRequests());
}

TEST(StartupProcess, LongNamesAndNamesStartingWithNulReachTheComponentList) {
    const std::string longName(300, 'N');
    const std::string longDescription(300, 'D');
    qvtest::Script script = NamedComponents();
    script.infoBytes(InfoOpName, 1001, longName)
        .infoBytes(InfoOpDescription, 1001, longDescription)
        .infoBytes(InfoOpName, 1002, std::string("\0Hidden", 7));
    SetupProcess setup(script);

    const HWND wizard = setup.WaitForWizard();
    ASSERT_NE(wizard, nullptr);
    const std::vector<std::string> lines = uitest::ListItems(uitest::FindControl(wizard, "ComponentList"));
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], longName);
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "Component 2");
    EXPECT_EQ(uitest::WindowText(uitest::FindControl(wizard, "ComponentDescText")), longDescription);
}

}  // namespace

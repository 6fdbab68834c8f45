/*
 * Builds a fresh wizard for each install test, with a destination folder named after the test, and
 * shows the backdrop until the wizard dialog appears. It then clears the test engine's records and
 * creates a hidden probe window, whose WM_APP count shows whether a callback pumped the message
 * queue. Helpers move the wizard to the component page, tick lines, press Install while answering
 * dialogs, and read the engine's records by kind. TearDown clears the engine hook, destroys the
 * probe, ends the wizard and deletes the destination.
 */
#include "InstallFixture.h"

#include <windows.h>

#include "FileTree.h"
#include "ProgramFolder.h"
#include "Setupdialog.h"
#include "Setupmain.h"

namespace installtest {

namespace {

// Shared by ProbeProc and the fixture; reset to 0 at the end of each SetUp.
int probeCount = 0;

LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_APP) {
        ++probeCount;
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// The uninstaller that the finishing work copies; any file serves, the program never runs it.
void EnsureUninstallerInSourceFolder() {
    // CopyFileA with TRUE never overwrites, and the copy runs only when the file is missing, so
    // the test program's own image becomes qvuninst.exe once.
    const std::string target = wizardtest::SourceFolder() + "qvuninst.exe";
    if (GetFileAttributesA(target.c_str()) == INVALID_FILE_ATTRIBUTES)
        CopyFileA(qvsupport::ProgramPath().c_str(), target.c_str(), TRUE);
}

}  // namespace

std::string EngineText(int code) { return "Message " + std::to_string(code); }

void InstallFixture::SetUp() {
    EnsureUninstallerInSourceFolder();
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    // Parameterized names contain '/', as in Answers/ErrorCallback-DialogAndAnswer/zero_retry, so
    // path separators and colons become '-' to keep one folder per test.
    for (char& c : name) {
        if (c == '/' || c == '\\' || c == ':') c = '-';
    }
    destination_ = "C:\\qvinstall-tests\\" + name;
    CreateDirectoryA("C:\\qvinstall-tests", nullptr);
    // Clears anything left from an earlier run before the folder is made again empty.
    qvsupport::RemoveTree(destination_);
    CreateDirectoryA(destination_.c_str(), nullptr);

    wizardtest::TWizardSetup setup;
    setup.Destination = destination_;
    setup.WriteSourceTexts = false;
    wizardtest::CreateWizard(setup);
    formlib::TApplication& application = App();
    application.HandleEvent([] { SetupMainFrm->Show(); });
    // Pumps messages until the backdrop's first activation has shown the wizard dialog.
    ASSERT_TRUE(uitest::WaitUntil([&] {
        application.ProcessMessages();
        return SetupDialogFrm->Visible();
    })) << "the backdrop's first activation did not show the wizard";
    qvtest::reset();

    WNDCLASSA probeClass{};
    probeClass.lpfnWndProc = ProbeProc;
    probeClass.hInstance = GetModuleHandleA(nullptr);
    probeClass.lpszClassName = "InstallTestProbe";
    // From the second test on, RegisterClassA fails because the class already exists, and
    // CreateWindowA uses the earlier registration with the same ProbeProc.
    RegisterClassA(&probeClass);
    // HWND_MESSAGE makes a message-only window, which only receives posted messages and is never
    // shown.
    probe_ = CreateWindowA("InstallTestProbe", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, probeClass.hInstance,
                           nullptr);
    probeCount = 0;
}

void InstallFixture::TearDown() {
    // Clears any hook left set, so no hook reaches the next test.
    qvtest_set_hook(nullptr, nullptr);
    if (probe_ != nullptr) DestroyWindow(probe_);
    wizardtest::EndWizard();
    qvsupport::RemoveTree(destination_);
}

void InstallFixture::GoToComponentPage() {
    App().HandleEvent([] { wizardtest::PutOnPage(*SetupDialogFrm, 3); });
    App().ProcessMessages();
}

void InstallFixture::TickOnly(const std::vector<int>& lines) { wizardtest::TickOnly(*SetupDialogFrm, lines); }

std::vector<TDialogRecord> InstallFixture::PressInstall(const std::vector<TAnswer>& answers) {
    return Answering(answers, [&] {
        App().HandleEvent([] { SetupDialogFrm->next->Click(); });
        App().ProcessMessages();
    });
}

bool InstallFixture::UninstallerCopied() const {
    return GetFileAttributesA((destination_ + "\\qvuninst.exe").c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::string> InstallFixture::EngineCalls() { return qvtest::recordLines(); }

std::vector<qvtest::Record> InstallFixture::RecordsOf(std::int32_t kind) {
    std::vector<qvtest::Record> out;
    for (qvtest::Record& record : qvtest::records()) {
        if (record.kind == kind) out.push_back(std::move(record));
    }
    return out;
}

// This message counts only once some message pump dispatches it to ProbeProc.
void InstallFixture::PostProbeMessage() { PostMessageA(probe_, WM_APP, 0, 0); }

int InstallFixture::ProbeMessagesDispatched() const { return probeCount; }

}  // namespace installtest

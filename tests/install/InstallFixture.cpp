/*
 * Builds one setup program per test and drives its wizard from the test thread. SetUp empties a
 * per-test destination under C:\qvinstall-tests and scripts the component catalogue before the
 * program object is built. It then scripts the destination, creates the forms and pumps until the
 * wizard is visible, and makes a message-only probe window whose WM_APP count shows whether a pump
 * ran. Helpers move the wizard to the component page, set the ticks, press Install and read back
 * the engine records. TearDown releases everything in reverse order and removes the destination.
 */
#include "InstallFixture.h"

#include <windows.h>

#include "FileTree.h"
#include "SetupMsgs.h"
#include "Setupdialog.h"
#include "Setupmain.h"

namespace installtest {

namespace {

// Incremented by ProbeProc when a message is dispatched to the probe window and reset at the end
// of each SetUp.
int probeCount = 0;

LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_APP messages are counted and consumed; every other message goes to default handling.
    if (message == WM_APP) {
        ++probeCount;
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

std::string ProgramFolder() {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    // The trailing backslash is kept so callers can append a file name directly. With no
    // backslash, npos plus one wraps to 0 and the result is empty.
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

// The uninstaller that the finishing work copies; any file serves, the program never runs it.
void EnsureUninstallerInSourceFolder() {
    char self[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    const std::string target = ProgramFolder() + "qvuninst.exe";
    // Copies only when the target is absent, and the TRUE flag also refuses to overwrite a file
    // that appears meanwhile.
    if (GetFileAttributesA(target.c_str()) == INVALID_FILE_ATTRIBUTES) CopyFileA(self, target.c_str(), TRUE);
}

void ScriptCatalogue() {
    qvtest::Script script;
    // Each component option gets a size of 100 plus its index, e.g. 102 for the third, and a name
    // and description built from its code.
    for (std::size_t i = 0; i < ComponentOptions.size(); ++i) {
        const std::int32_t code = ComponentOptions[i];
        script.infoSize(code, 100 + static_cast<std::uint32_t>(i))
            .infoText(InfoOpName, code, "Component " + std::to_string(code))
            .infoText(InfoOpDescription, code, "Description " + std::to_string(code));
    }
    script.apply();
}

}  // namespace

std::string EngineText(int code) { return "Message " + std::to_string(code); }

void InstallFixture::SetUp() {
    EnsureUninstallerInSourceFolder();
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Separators are replaced so the name becomes a single folder, e.g. a parameterised
    // Prefix/Suite and case 0 give Prefix-Suite-0.
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name) {
        if (c == '/' || c == '\\' || c == ':') c = '-';
    }
    destination_ = "C:\\qvinstall-tests\\" + name;
    // Fails harmlessly when the parent already exists. The destination is then emptied and remade,
    // so files from an earlier run cannot reach this test.
    CreateDirectoryA("C:\\qvinstall-tests", nullptr);
    qvsupport::RemoveTree(destination_);
    CreateDirectoryA(destination_.c_str(), nullptr);

    // The catalogue script is in place while the program object is built; a reset then replaces it
    // with the destination text under which the forms are created.
    qvtest::reset();
    ScriptCatalogue();
    program_ = std::make_unique<TSetupProgram>();
    qvtest::reset();
    qvtest::Script().infoText(InfoDestination, 0, destination_).apply();
    program_->CreateForms();
    formlib::TApplication& application = App();
    // Show runs inside an event, and the loop below pumps until the wizard becomes visible, giving
    // up after the default twenty seconds.
    application.HandleEvent([] { SetupMainFrm->Show(); });
    ASSERT_TRUE(WaitFor([&] {
        application.ProcessMessages();
        return SetupDialogFrm->Visible();
    })) << "the backdrop's first activation did not show the wizard";
    // A reset here means EngineCalls and RecordsOf see only what a test itself causes.
    qvtest::reset();

    WNDCLASSA probeClass{};
    probeClass.lpfnWndProc = ProbeProc;
    probeClass.hInstance = GetModuleHandleA(nullptr);
    probeClass.lpszClassName = "InstallTestProbe";
    // In later tests registration fails because the class already exists; the existing class has
    // the same procedure and still serves.
    RegisterClassA(&probeClass);
    probe_ = CreateWindowA("InstallTestProbe", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, probeClass.hInstance,
                           nullptr);
    probeCount = 0;
}

void InstallFixture::TearDown() {
    qvtest_set_hook(nullptr, nullptr);
    if (probe_ != nullptr) DestroyWindow(probe_);
    program_.reset();
    // A quit message that an end request left behind belongs to this test's program alone.
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
    qvsupport::RemoveTree(destination_);
}

void InstallFixture::GoToComponentPage() {
    TSetupDialogFrm& wizard = *SetupDialogFrm;
    App().HandleEvent([&] {
        // The page number, the active tab and ShowPage are set in one event, so the wizard's state
        // describes page 3 before any message is handled.
        wizard.FCurrentPage = 3;
        wizard.SetupPageControl->SetActivePage(wizard.ComponentsPage);
        wizard.ShowPage(3);
    });
    App().ProcessMessages();
}

void InstallFixture::TickOnly(const std::vector<int>& lines) {
    TSetupDialogFrm& wizard = *SetupDialogFrm;
    // Every line is unticked first, so lines ticked by default cannot leak into the choice.
    for (int i = 0; i < wizard.ComponentList->Count(); ++i) wizard.ComponentList->SetChecked(i, false);
    for (int line : lines) wizard.ComponentList->SetChecked(line, true);
}

std::vector<TDialogRecord> InstallFixture::PressInstall(const std::vector<TAnswer>& answers) {
    return Answering(answers, [&] {
        // The click runs as an event on this thread, and ProcessMessages handles what it queued
        // while the answerer closes any dialog it raises.
        App().HandleEvent([] { SetupDialogFrm->next->Click(); });
        App().ProcessMessages();
    });
}

bool InstallFixture::UninstallerCopied() const {
    // destination_ has no trailing backslash, hence the separator here.
    return GetFileAttributesA((destination_ + "\\qvuninst.exe").c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::string> InstallFixture::EngineCalls() { return qvtest::recordLines(); }

std::vector<qvtest::Record> InstallFixture::RecordsOf(std::int32_t kind) {
    std::vector<qvtest::Record> out;
    // Keeps the records' order and returns only those of the given kind.
    for (qvtest::Record& record : qvtest::records()) {
        if (record.kind == kind) out.push_back(std::move(record));
    }
    return out;
}

// Because the message is posted, it is counted only when a pump on this thread dispatches it.
void InstallFixture::PostProbeMessage() { PostMessageA(probe_, WM_APP, 0, 0); }

int InstallFixture::ProbeMessagesDispatched() const { return probeCount; }

}  // namespace installtest

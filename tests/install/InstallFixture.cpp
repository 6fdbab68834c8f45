#include "InstallFixture.h"

#include <windows.h>

#include "SetupDirBox.h"
#include "SetupMsgs.h"
#include "SetupOKtoExit.h"
#include "Setupdialog.h"
#include "Setupmain.h"

namespace installtest {

namespace {

int probeCount = 0;

LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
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
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

// The uninstaller that the finishing work copies; any file serves, the program never runs it.
void EnsureUninstallerInSourceFolder() {
    char self[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    const std::string target = ProgramFolder() + "qvuninst.exe";
    if (GetFileAttributesA(target.c_str()) == INVALID_FILE_ATTRIBUTES) CopyFileA(self, target.c_str(), TRUE);
}

void RemoveTree(const std::string& path) {
    WIN32_FIND_DATAA entry{};
    HANDLE find = FindFirstFileA((path + "\\*").c_str(), &entry);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = entry.cFileName;
            if (name == "." || name == "..") continue;
            const std::string child = path + "\\" + name;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(child);
            } else {
                SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(child.c_str());
            }
        } while (FindNextFileA(find, &entry));
        FindClose(find);
    }
    RemoveDirectoryA(path.c_str());
}

// The catalogue and the picture depth are start-up steps of the process: once, with the first
// application object in place.
void LoadProcessModulesOnce() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    qvtest::reset();
    qvtest::Script script;
    for (std::size_t i = 0; i < ComponentOptions.size(); ++i) {
        const std::int32_t code = ComponentOptions[i];
        script.infoSize(code, 100 + static_cast<std::uint32_t>(i))
            .infoText(InfoOpName, code, "Component " + std::to_string(code))
            .infoText(InfoOpDescription, code, "Description " + std::to_string(code));
    }
    script.apply();
    LoadComponentCatalogue();
    InitPictureDepth();
}

}  // namespace

std::string EngineText(int code) { return "Message " + std::to_string(code); }

void InstallFixture::SetUp() {
    EnsureUninstallerInSourceFolder();
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name) {
        if (c == '/' || c == '\\' || c == ':') c = '-';
    }
    destination_ = "C:\\qvinstall-tests\\" + name;
    CreateDirectoryA("C:\\qvinstall-tests", nullptr);
    RemoveTree(destination_);
    CreateDirectoryA(destination_.c_str(), nullptr);

    application_ = std::make_unique<formlib::TApplication>();
    LoadProcessModulesOnce();
    qvtest::reset();
    qvtest::Script().infoText(InfoDestination, 0, destination_).apply();

    application_->Initialize();
    application_->SetTitle("Install Quorvanta");
    application_->CreateForm(SetupMainFrm);
    application_->CreateForm(SetupDialogFrm);
    application_->CreateForm(SetupExit);
    application_->CreateForm(SetupDirFrm);
    application_->HandleEvent([] { SetupMainFrm->Show(); });
    ASSERT_TRUE(WaitFor([&] {
        application_->ProcessMessages();
        return SetupDialogFrm->Visible();
    })) << "the backdrop's first activation did not show the wizard";
    qvtest::reset();

    WNDCLASSA probeClass{};
    probeClass.lpfnWndProc = ProbeProc;
    probeClass.hInstance = GetModuleHandleA(nullptr);
    probeClass.lpszClassName = "InstallTestProbe";
    RegisterClassA(&probeClass);
    probe_ = CreateWindowA("InstallTestProbe", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, probeClass.hInstance,
                           nullptr);
    probeCount = 0;
}

void InstallFixture::TearDown() {
    qvtest_set_hook(nullptr, nullptr);
    if (probe_ != nullptr) DestroyWindow(probe_);
    if (application_) {
        application_->DestroyForms();
        SetupDirFrm = nullptr;
        SetupExit = nullptr;
        SetupDialogFrm = nullptr;
        SetupMainFrm = nullptr;
        application_.reset();
    }
    // A quit message that an end request left behind belongs to this test's program alone.
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
    RemoveTree(destination_);
}

void InstallFixture::GoToComponentPage() {
    TSetupDialogFrm& wizard = *SetupDialogFrm;
    application_->HandleEvent([&] {
        wizard.FCurrentPage = 3;
        wizard.SetupPageControl->SetActivePage(wizard.ComponentsPage);
        wizard.ShowPage(3);
    });
    application_->ProcessMessages();
}

void InstallFixture::TickOnly(const std::vector<int>& lines) {
    TSetupDialogFrm& wizard = *SetupDialogFrm;
    for (int i = 0; i < wizard.ComponentList->Count(); ++i) wizard.ComponentList->SetChecked(i, false);
    for (int line : lines) wizard.ComponentList->SetChecked(line, true);
}

std::vector<TSeenDialog> InstallFixture::PressInstall(const std::vector<TAnswer>& answers) {
    return Answering(answers, [&] {
        application_->HandleEvent([] { SetupDialogFrm->next->Click(); });
        application_->ProcessMessages();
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

void InstallFixture::PostProbeMessage() { PostMessageA(probe_, WM_APP, 0, 0); }

int InstallFixture::ProbeMessagesDispatched() const { return probeCount; }

}  // namespace installtest

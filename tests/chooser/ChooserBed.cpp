#include "ChooserBed.h"

#include <gtest/gtest.h>

#include "Formlib.h"
#include "SetupDirBox.h"
#include "SetupMsgs.h"
#include "Setupdialog.h"
#include "Setupmain.h"

namespace chooser_test {

namespace {

DWORD uiThreadId = 0;

// The application with the wizard and the chooser, created in the start-up order, for the whole run.
class ChooserEnvironment : public testing::Environment {
public:
    void SetUp() override {
        uiThreadId = ::GetCurrentThreadId();
        application_ = std::make_unique<formlib::TApplication>();
        LoadComponentCatalogue();
        InitPictureDepth();
        application_->Initialize();
        application_->SetTitle("Install Quorvanta");
        application_->CreateForm(SetupDialogFrm);
        application_->CreateForm(SetupDirFrm);
    }
    void TearDown() override {
        application_->DestroyForms();
        application_->Finalize();
        application_.reset();
    }

private:
    std::unique_ptr<formlib::TApplication> application_;
};

[[maybe_unused]] testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new ChooserEnvironment);

std::string WindowText(HWND window) {
    char text[1024] = {};
    ::SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_BLOCK,
                          5000, nullptr);
    return text;
}

std::string ControlName(HWND window) {
    const auto atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(::GetPropW(window, L"Name")));
    if (atom == 0) return {};
    wchar_t name[256] = {};
    const UINT length = ::GlobalGetAtomNameW(atom, name, 256);
    return std::string(name, name + length);
}

struct TopSearch {
    std::function<bool(HWND)> match;
    HWND found = nullptr;
};

BOOL CALLBACK MatchTop(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<TopSearch*>(data);
    if (!::IsWindowVisible(window) || !search->match(window)) return TRUE;
    search->found = window;
    return FALSE;
}

HWND FindTop(const std::function<bool(HWND)>& match) {
    TopSearch search{match, nullptr};
    ::EnumThreadWindows(uiThreadId, MatchTop, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

BOOL CALLBACK CollectChild(HWND window, LPARAM data) {
    reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
    return TRUE;
}

std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> children;
    ::EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&children));
    return children;
}

}  // namespace

DWORD UiThreadId() { return uiThreadId; }

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

HWND FindTopWindow(const std::string& caption) {
    return FindTop([&](HWND window) { return WindowText(window) == caption; });
}

HWND FindNamedChild(HWND parent, const std::string& name) {
    for (HWND child : Children(parent)) {
        if (ControlName(child) == name) return child;
    }
    return nullptr;
}

HWND UiFocus() {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!::GetGUIThreadInfo(uiThreadId, &info)) return nullptr;
    return info.hwndFocus;
}

DialogWatcher::DialogWatcher(std::string answer) : answer_(std::move(answer)) {
    thread_ = std::thread([this] { Run(); });
}

DialogWatcher::~DialogWatcher() { Stop(); }

std::vector<SeenDialog> DialogWatcher::Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    return Seen();
}

std::vector<SeenDialog> DialogWatcher::Seen() {
    std::lock_guard<std::mutex> lock(mutex_);
    return seen_;
}

void DialogWatcher::Run() {
    while (!stop_) {
        HWND dialog = FindTop([](HWND window) { return ::GetPropA(window, "DialogType") != nullptr; });
        if (dialog == nullptr) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        SeenDialog seen;
        seen.caption = WindowText(dialog);
        seen.type = static_cast<int>(reinterpret_cast<INT_PTR>(::GetPropA(dialog, "DialogType")));
        if (HWND message = FindNamedChild(dialog, "Message")) seen.text = WindowText(message);
        HWND answer = nullptr;
        for (const char* name : {"OK", "Cancel", "Retry", "Ignore"}) {
            if (HWND button = FindNamedChild(dialog, name)) {
                seen.buttons.push_back(name);
                if (answer_ == name) answer = button;
            }
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            seen_.push_back(seen);
        }
        if (answer != nullptr) {
            ::PostMessageA(answer, BM_CLICK, 0, 0);
        } else {
            ::PostMessageA(dialog, WM_CLOSE, 0, 0);
        }
        WaitFor([dialog] { return !::IsWindow(dialog) || !::IsWindowVisible(dialog); });
    }
}

ModalDriver::ModalDriver(std::function<void(ModalDriver&)> script) {
    thread_ = std::thread([this, script] { script(*this); });
}

ModalDriver::~ModalDriver() {
    if (thread_.joinable()) thread_.join();
}

void ModalDriver::Fail(const std::string& what) {
    std::lock_guard<std::mutex> lock(mutex_);
    failures_.push_back(what);
}

std::vector<std::string> ModalDriver::Join() {
    if (thread_.joinable()) thread_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    return failures_;
}

}  // namespace chooser_test

/*
 * Creates the program's forms once for the whole test run, on the test's main thread, and records
 * that thread so that helpers running on other threads can find its windows. Top-level windows are
 * matched by caption among that thread's visible windows. Child controls are matched by the atom
 * held in their "Name" window property, and focus is read from the thread's GUI state. WaitFor
 * polls a condition every 10 ms until a deadline.
 */
#include "ChooserBed.h"

#include <gtest/gtest.h>

#include "SetupProgram.h"

namespace choosertest {

namespace {

// Stays 0 until SetUp runs; FindTop and UiFocus query the thread it names.
DWORD uiThreadId = 0;

// The program as start-up makes it, up to its message loop, for the whole run.
class ChooserEnvironment : public testing::Environment {
public:
    void SetUp() override {
        // Taken before CreateForms, so the id names the thread that owns every form.
        uiThreadId = ::GetCurrentThreadId();
        program_ = std::make_unique<TSetupProgram>();
        program_->CreateForms();
    }
    void TearDown() override { program_.reset(); }

private:
    std::unique_ptr<TSetupProgram> program_;
};

[[maybe_unused]] testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new ChooserEnvironment);

// Asks with a 5 s timeout, so a busy UI thread cannot stall the caller; on timeout the result is
// empty, and a caption of 1024 characters or more is cut short.
std::string WindowText(HWND window) {
    char text[1024] = {};
    ::SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_BLOCK, 5000,
                          nullptr);
    return text;
}

std::string ControlName(HWND window) {
    // The property's value is a global atom; 0 means the window has no name.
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
    // Returning FALSE stops the enumeration at the first visible match.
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

}  // namespace choosertest

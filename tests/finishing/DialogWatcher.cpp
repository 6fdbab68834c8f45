/*
 * Polls this process's top-level windows from a helper thread for a visible dialog, records its
 * caption, "DialogType" property, "Message" text and button names, then presses the button named
 * by answer_ and waits for the dialog to go. Only one dialog is handled per pass, and the watcher
 * waits up to 10 seconds for it to vanish before looking again. Stop raises the atomic flag, joins
 * the thread and copies the records under the mutex. Control names are read from a global atom
 * held in each window's "Name" property.
 */
#include "DialogWatcher.h"

#include <chrono>

namespace qvtest {

namespace {

struct TChildSearch {
    std::string Name;
    HWND Found = nullptr;
    std::vector<std::string>* Buttons = nullptr;
};

// Always returns TRUE, so every descendant is visited and Buttons gets every "Button"-class child
// even after Found is set; only the first name match is kept.
BOOL CALLBACK CollectChild(HWND child, LPARAM data) {
    auto& search = *reinterpret_cast<TChildSearch*>(data);
    const std::string name = ControlName(child);
    char className[64] = "";
    GetClassNameA(child, className, sizeof className);
    if (search.Buttons != nullptr && lstrcmpiA(className, "Button") == 0) search.Buttons->push_back(name);
    if (!search.Name.empty() && name == search.Name && search.Found == nullptr) search.Found = child;
    return TRUE;
}

HWND FindChild(HWND dialog, const std::string& name) {
    TChildSearch search{name};
    EnumChildWindows(dialog, CollectChild, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

// The copy can be shorter than the reported length, so the string is cut to what was copied; a
// failed copy gives an empty string.
std::string WindowText(HWND window) {
    const int length = GetWindowTextLengthA(window);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const int copied = GetWindowTextA(window, text.data(), length + 1);
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return text;
}

bool IsModalDialog(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId() || !IsWindowVisible(window)) return false;
    char className[64] = "";
    GetClassNameA(window, className, sizeof className);
    // A dialog is either a window with a "DialogType" property or one of the standard dialog class
    // "#32770", which message boxes use.
    return GetPropA(window, "DialogType") != nullptr || lstrcmpA(className, "#32770") == 0;
}

// Returning FALSE ends EnumWindows at the first dialog found, so one dialog is handled per pass.
BOOL CALLBACK FindDialog(HWND window, LPARAM data) {
    if (!IsModalDialog(window)) return TRUE;
    *reinterpret_cast<HWND*>(data) = window;
    return FALSE;
}

}  // namespace

std::string ControlName(HWND window) {
    const auto atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropW(window, L"Name")));
    if (atom == 0) return {};
    wchar_t wide[256] = L"";
    const UINT length = GlobalGetAtomNameW(atom, wide, 256);
    std::string name;
    // Each wide character is narrowed to its low byte, so only ASCII names come through unchanged.
    for (UINT i = 0; i < length; ++i) name += static_cast<char>(wide[i]);
    return name;
}

// thread_ is declared last, so answer_, stop_, mutex_ and seen_ exist before Watch starts running
// on the new thread.
TDialogWatcher::TDialogWatcher(std::string answer) : answer_(std::move(answer)), thread_([this] { Watch(); }) {}

TDialogWatcher::~TDialogWatcher() { Stop(); }

// The thread is joined before the lock is taken, so no record can be added after the copy. A
// second call finds the thread not joinable and returns the same records.
std::vector<TSeenDialog> TDialogWatcher::Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    return seen_;
}

void TDialogWatcher::Watch() {
    while (!stop_) {
        HWND dialog = nullptr;
        EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&dialog));
        if (dialog == nullptr) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        TSeenDialog seen;
        seen.Caption = WindowText(dialog);
        // Zero for a "#32770" dialog that has no "DialogType" property.
        seen.Type = static_cast<int>(reinterpret_cast<INT_PTR>(GetPropA(dialog, "DialogType")));
        TChildSearch search{"Message", nullptr, &seen.Buttons};
        EnumChildWindows(dialog, CollectChild, reinterpret_cast<LPARAM>(&search));
        if (search.Found != nullptr) seen.Text = WindowText(search.Found);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            seen_.push_back(seen);
        }
        // The named button is tried first, then the IDOK control, then WM_CLOSE. PostMessage
        // returns without waiting for the thread that runs the modal loop.
        HWND button = FindChild(dialog, answer_);
        if (button == nullptr) button = GetDlgItem(dialog, IDOK);
        if (button != nullptr) PostMessageA(button, BM_CLICK, 0, 0);
        else PostMessageA(dialog, WM_CLOSE, 0, 0);
        // The next dialog is looked for once this one is gone.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Waiting until the dialog is destroyed or hidden keeps it from being recorded twice.
        // After 10 seconds it would be found and recorded again.
        while (IsWindow(dialog) && IsWindowVisible(dialog) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace qvtest

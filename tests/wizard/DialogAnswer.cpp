/*
 * Finds the message dialogs of this process: visible top-level windows that carry a "DialogType"
 * property. A TDialogAnswer starts a thread on construction that polls for such a dialog until its
 * timeout. Once a dialog is found, the thread records its caption, type, message text and buttons,
 * then posts either a close or a click on the named button. Result joins the thread at most once
 * and returns the record; the destructor calls it, so the thread is joined before the answer is
 * destroyed. Controls are identified by a "Name" property that holds a global atom.
 */
#include "DialogAnswer.h"

#include <chrono>

namespace wizardtest {

namespace {

struct TSearch {
    std::vector<HWND> found;
};

// Returning TRUE continues the enumeration, so every matching top-level window of this process is
// collected.
BOOL CALLBACK CollectDialogs(HWND window, LPARAM param) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId() && IsWindowVisible(window) && GetPropA(window, "DialogType") != nullptr)
        reinterpret_cast<TSearch*>(param)->found.push_back(window);
    return TRUE;
}

std::vector<HWND> VisibleDialogs() {
    TSearch search;
    EnumWindows(CollectDialogs, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string TextOf(HWND window) {
    int length = GetWindowTextLengthA(window);
    // One extra character is reserved for the terminator, and the string is then cut to the count
    // actually copied.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(window, text.data(), length + 1)));
    return text;
}

struct TChildSearch {
    std::string name;
    HWND found = nullptr;
    std::vector<HWND> all;
};

BOOL CALLBACK CollectChildren(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<TChildSearch*>(param);
    search->all.push_back(window);
    // The first match is kept, but collection goes on so that all holds every child.
    if (search->found == nullptr && !search->name.empty() && ControlName(window) == search->name)
        search->found = window;
    return TRUE;
}

}  // namespace

std::string ControlName(HWND window) {
    // The property's handle value is the atom itself; zero means the control carries no name.
    auto atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropW(window, L"Name")));
    if (atom == 0) return {};
    wchar_t name[256] = {};
    UINT length = GlobalGetAtomNameW(atom, name, 256);
    std::string out;
    // Each wide character is narrowed by a plain cast, so only names in the single-byte range come
    // through unchanged.
    for (UINT i = 0; i < length; ++i) out += static_cast<char>(name[i]);
    return out;
}

HWND FindNamedChild(HWND parent, const std::string& name) {
    TChildSearch search;
    search.name = name;
    EnumChildWindows(parent, CollectChildren, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

int OpenDialogCount() { return static_cast<int>(VisibleDialogs().size()); }

TDialogAnswer::TDialogAnswer(std::string answer, int timeoutMs)
    : answer_(std::move(answer)), timeoutMs_(timeoutMs), thread_([this] { Run(); }) {}

TDialogAnswer::~TDialogAnswer() { Result(); }

const TShownDialog& TDialogAnswer::Result() {
    // joined_ guards against a second join, which std::thread would reject by throwing.
    if (!joined_) {
        thread_.join();
        joined_ = true;
    }
    return shown_;
}

void TDialogAnswer::Run() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs_);
    HWND dialog = nullptr;
    while (std::chrono::steady_clock::now() < deadline) {
        std::vector<HWND> dialogs = VisibleDialogs();
        if (!dialogs.empty()) {
            // The first visible dialog found is the one answered.
            dialog = dialogs.front();
            // The buttons exist once the dialog is shown; wait until its modal loop takes input.
            if (IsWindowEnabled(dialog)) break;
        }
        Sleep(10);
    }
    // On timeout the record keeps its default values, with Seen still false.
    if (dialog == nullptr) return;
    shown_.Seen = true;
    shown_.Caption = TextOf(dialog);
    shown_.Type = static_cast<int>(reinterpret_cast<INT_PTR>(GetPropA(dialog, "DialogType")));
    TChildSearch search;
    EnumChildWindows(dialog, CollectChildren, reinterpret_cast<LPARAM>(&search));
    for (HWND child : search.all) {
        const std::string name = ControlName(child);
        if (name == "Message") shown_.Text = TextOf(child);
        // Only these four button names are recorded, in the order the children are enumerated.
        if (name == "OK" || name == "Cancel" || name == "Retry" || name == "Ignore") shown_.Buttons.push_back(name);
    }
    if (answer_ == "close") {
        PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    } else if (HWND button = FindNamedChild(dialog, answer_)) {
        PostMessageA(button, BM_CLICK, 0, 0);
    }
}

}  // namespace wizardtest

/*
 * Watches the UI thread's top-level windows from a helper thread and answers each modal dialog
 * that opens. Watch polls with EnumThreadWindows until IsOpenDialog finds a dialog, then waits
 * briefly for its controls. It records a TSeenDialog built by Describe, posts the next scripted
 * TAnswer through Act, and waits for that dialog to close before polling again. The only state
 * shared with the test thread is seen_, guarded by mutex_, and the stop_ flag. The constructor
 * starts the thread and the destructor stops and joins it, so one object covers one stretch of UI
 * work.
 */
#include "DialogAnswerer.h"

#include <algorithm>

namespace installtest {

// Each factory fills only the field its kind uses, so the button name is empty for every kind but
// Click.
TAnswer Click(const std::string& button) { return {TAnswer::Kind::Click, button}; }
TAnswer Escape() { return {TAnswer::Kind::Escape, {}}; }
TAnswer Enter() { return {TAnswer::Kind::Enter, {}}; }
TAnswer CloseBox() { return {TAnswer::Kind::CloseBox, {}}; }

namespace {

// Only buttons carrying one of these names appear in a description; a button with any other name
// is left out.
const char* const ButtonNames[] = {"OK", "Cancel", "Retry", "Ignore", "Resume", "exit"};

// Reads the text without sending a message: the UI thread may not be pumping when the helper looks.
std::string TextOf(HWND window) {
    // InternalGetWindowText writes at most 4096 characters including the terminator; each
    // character is narrowed by a plain cast, which keeps ASCII captions as they are.
    wchar_t text[4096] = L"";
    const int length = InternalGetWindowText(window, text, 4096);
    std::string narrow;
    for (int i = 0; i < length; ++i) narrow += static_cast<char>(text[i]);
    return narrow;
}

bool IsSystemBox(HWND window) {
    char name[16] = "";
    // A failed call leaves the buffer empty, so the comparison is false; 16 bytes hold the
    // seven-character class name.
    GetClassNameA(window, name, sizeof name);
    return std::string(name) == "#32770";
}

// A modal dialog of the program: the message dialog, the exit confirmation or a system message box
// (an exception report), shown and enabled.
bool IsOpenDialog(HWND window) {
    if (!IsWindowVisible(window) || !IsWindowEnabled(window)) return false;
    // Any one of three marks qualifies a window: the DialogType property of the program's message
    // dialog, the exit confirmation's caption, or the system dialog class.
    return GetPropA(window, "DialogType") != nullptr || TextOf(window) == "Exit Setup" || IsSystemBox(window);
}

struct TSearch {
    HWND found = nullptr;
};

BOOL CALLBACK VisitTopLevel(HWND window, LPARAM data) {
    // Returning FALSE stops the enumeration, so the first qualifying window in enumeration order
    // is the one that gets answered.
    if (!IsOpenDialog(window)) return TRUE;
    reinterpret_cast<TSearch*>(data)->found = window;
    return FALSE;
}

struct TChildSearch {
    std::string name;
    HWND found = nullptr;
};

BOOL CALLBACK VisitChild(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<TChildSearch*>(data);
    // A child without a Name property yields an empty name, so it can match only an empty search
    // name.
    if (WindowName(window) != search->name) return TRUE;
    search->found = window;
    return FALSE;
}

TSeenDialog Describe(HWND dialog) {
    TSeenDialog seen;
    seen.caption = TextOf(dialog);
    // A window without the property gives a null handle, so type stays 0 for the exit confirmation
    // and for system boxes.
    seen.type = static_cast<int>(reinterpret_cast<INT_PTR>(GetPropA(dialog, "DialogType")));
    if (HWND message = FindNamedChild(dialog, "Message")) seen.text = TextOf(message);
    if (IsSystemBox(dialog)) {
        // A system box keeps its text in the child whose id is 0xFFFF, and that text replaces any
        // found under the name Message.
        if (HWND message = GetDlgItem(dialog, 0xFFFF)) seen.text = TextOf(message);
    }
    std::vector<std::pair<LONG, std::string>> buttons;
    for (const char* name : ButtonNames) {
        HWND button = FindNamedChild(dialog, name);
        if (button == nullptr || !IsWindowVisible(button)) continue;
        RECT rect{};
        GetWindowRect(button, &rect);
        buttons.emplace_back(rect.left, name);
        // The low four style bits hold the button type. If more than one button is marked as the
        // default, the last one in ButtonNames order wins.
        if ((GetWindowLongA(button, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON) seen.defaultButton = name;
    }
    // Pairs sort by left edge first, so the names come out left to right; buttons with equal left
    // edges fall back to name order.
    std::sort(buttons.begin(), buttons.end());
    for (const auto& button : buttons) seen.buttons.push_back(button.second);
    return seen;
}

void Act(HWND dialog, const TAnswer& answer) {
    switch (answer.kind) {
    case TAnswer::Kind::Click:
        // A Click whose button is not on the dialog falls back to the close command, so the dialog
        // still closes and the test does not hang.
        if (HWND button = FindNamedChild(dialog, answer.button)) {
            PostMessageA(button, BM_CLICK, 0, 0);
        } else {
            PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        break;
    case TAnswer::Kind::Escape:
        // Messages are posted, not sent, so the helper never blocks on a UI thread that is busy in
        // its modal loop.
        PostMessageA(dialog, WM_KEYDOWN, VK_ESCAPE, 1);
        break;
    case TAnswer::Kind::Enter:
        PostMessageA(dialog, WM_KEYDOWN, VK_RETURN, 1);
        break;
    case TAnswer::Kind::CloseBox:
        // A system box gets WM_CLOSE; the program's own dialogs get the SC_CLOSE system command,
        // as a click on the close box sends.
        PostMessageA(dialog, IsSystemBox(dialog) ? WM_CLOSE : WM_SYSCOMMAND, IsSystemBox(dialog) ? 0 : SC_CLOSE, 0);
        break;
    }
}

}  // namespace

std::string WindowName(HWND window) {
    // The Name property holds a global atom in its low word; zero means the window has no name,
    // which gives an empty string.
    const auto atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropW(window, L"Name")));
    if (atom == 0) return {};
    wchar_t name[256] = L"";
    const UINT length = GlobalGetAtomNameW(atom, name, 256);
    std::string narrow;
    for (UINT i = 0; i < length; ++i) narrow += static_cast<char>(name[i]);
    return narrow;
}

HWND FindNamedChild(HWND window, const std::string& name) {
    TChildSearch search{name, nullptr};
    EnumChildWindows(window, VisitChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// thread_ is declared last, so answers_, stop_ and the mutex are all built before Watch begins
// reading them.
TDialogAnswerer::TDialogAnswerer(DWORD uiThread, std::vector<TAnswer> answers)
    : uiThread_(uiThread), answers_(std::move(answers)), thread_([this] { Watch(); }) {}

TDialogAnswerer::~TDialogAnswerer() {
    // Watch checks stop_ on each pass and in its closing wait, so join returns within a poll
    // period, or up to two seconds if the readiness wait is running.
    stop_ = true;
    thread_.join();
}

std::vector<TSeenDialog> TDialogAnswerer::Seen() const {
    // Returns a copy taken under the lock, so the caller can use it while the helper keeps
    // appending.
    std::lock_guard<std::mutex> lock(mutex_);
    return seen_;
}

void TDialogAnswerer::Watch() {
    // next indexes the script and advances only when a scripted answer was used.
    std::size_t next = 0;
    while (!stop_) {
        TSearch search;
        EnumThreadWindows(uiThread_, VisitTopLevel, reinterpret_cast<LPARAM>(&search));
        if (search.found == nullptr) {
            Sleep(5);
            continue;
        }
        HWND dialog = search.found;
        // The window may still be laying out its buttons: let the modal loop reach its first wait.
        WaitFor([&] { return FindNamedChild(dialog, "Message") != nullptr || TextOf(dialog) == "Exit Setup" ||
                   IsSystemBox(dialog); },
                std::chrono::seconds(2));
        TSeenDialog seen = Describe(dialog);
        // Once the script is used up, each further dialog is closed by its close box and recorded
        // with scripted false.
        const bool scripted = next < answers_.size();
        seen.scripted = scripted;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Recorded before acting, so Seen lists the dialog even when the answer does not close
            // it.
            seen_.push_back(seen);
        }
        Act(dialog, scripted ? answers_[next] : CloseBox());
        if (scripted) ++next;
        // One answer per opening: wait until this dialog has closed before looking for the next.
        WaitFor([&] { return stop_ || !IsWindow(dialog) || !IsWindowVisible(dialog); });
    }
}

}  // namespace installtest

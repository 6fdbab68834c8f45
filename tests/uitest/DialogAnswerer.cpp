// Answering modal windows from a helper thread.
#include <algorithm>

#include "UiTest.h"

namespace uitest {

namespace {

// Poll interval for finding new modal windows, waiting until a dialog is ready and waiting for it
// to close.
constexpr DWORD kPollMs = 10;

std::string ClassOf(HWND window) {
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

// A text read from the helper thread: the window's thread may have left its modal loop meanwhile
// and be waiting for the helper, so the read gives up rather than wait for it.
std::string TextOf(HWND window) { return WindowText(window, 2000); }

std::vector<HWND> TopLevelWindows() { return TopWindows(GetCurrentProcessId()); }

// A destroyed, hidden or disabled window all count as not shown.
bool Shown(HWND window) { return IsWindow(window) && IsWindowVisible(window) && IsWindowEnabled(window); }

std::vector<HWND> ShownTopLevelWindows() {
    std::vector<HWND> shown;
    for (HWND window : TopLevelWindows()) {
        if (Shown(window)) shown.push_back(window);
    }
    return shown;
}

// A library message dialog, a system message box, or (when watched) a form while the application
// window is disabled.
bool IsModal(HWND window, TWatch watch) {
    // The checks run from cheapest to widest. A window carrying a DialogType property or having
    // the system dialog class is always modal. Under MessageDialogs no form counts. Otherwise a
    // FormlibForm counts only while the first FormlibApplication window found is disabled, and not
    // at all if there is none.
    if (GetPropA(window, "DialogType") != nullptr) return true;
    if (ClassOf(window) == "#32770") return true;
    if (watch == TWatch::MessageDialogs || ClassOf(window) != "FormlibForm") return false;
    for (HWND other : TopLevelWindows()) {
        if (ClassOf(other) == "FormlibApplication") return !IsWindowEnabled(other);
    }
    return false;
}

// The next shown modal window not in seen; seen drops the windows that are no longer shown.
HWND FindNewModal(std::vector<HWND>& seen, TWatch watch) {
    // Pruning lets a window that hid and is shown again, or a reused handle, be answered as new.
    seen.erase(std::remove_if(seen.begin(), seen.end(), [](HWND w) { return !Shown(w); }), seen.end());
    for (HWND window : ShownTopLevelWindows()) {
        if (std::find(seen.begin(), seen.end(), window) != seen.end()) continue;
        if (IsModal(window, watch)) return window;
    }
    return nullptr;
}

// An ampersand is dropped and the next character kept as it is. So "&Yes" gives "Yes", and "A&&B"
// gives "A&B": at i=1 the loop skips to i=2 and appends that '&'. A lone trailing '&' is kept.
std::string StripAmpersands(const std::string& caption) {
    std::string plain;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        plain += caption[i];
    }
    return plain;
}

// The icon handle is compared with the shared system icons that LoadIconA returns for a null
// instance. Any other non-null icon is "other".
std::string IconName(HICON icon) {
    if (icon == nullptr) return {};
    if (icon == LoadIconA(nullptr, IDI_WARNING)) return "warning";
    if (icon == LoadIconA(nullptr, IDI_ERROR)) return "error";
    if (icon == LoadIconA(nullptr, IDI_INFORMATION)) return "information";
    if (icon == LoadIconA(nullptr, IDI_QUESTION)) return "question";
    return "other";
}

struct TChildState {
    TDialogRecord* record;
};

// Visible push and default push buttons are recorded with their left screen edge for ordering,
// while check boxes and radio buttons are ignored. The child named "Message" gives the text and
// its height, and other named children become labels. In a system message box, the static with
// control ID 0xFFFF then supplies the text, overwriting anything set before. Returning TRUE
// continues through every descendant.
BOOL CALLBACK DescribeChild(HWND child, LPARAM state) {
    TDialogRecord& record = *reinterpret_cast<TChildState*>(state)->record;
    std::string className = ClassOf(child);
    LONG style = GetWindowLongA(child, GWL_STYLE);
    std::string name = ControlName(child);
    if (lstrcmpiA(className.c_str(), "Button") == 0 && IsWindowVisible(child)) {
        LONG type = style & BS_TYPEMASK;
        if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
            RECT rect{};
            GetWindowRect(child, &rect);
            record.buttons.push_back({child, name, TextOf(child), type == BS_DEFPUSHBUTTON, rect.left});
        }
    } else if (lstrcmpiA(className.c_str(), "Static") == 0 && (style & SS_TYPEMASK) == SS_ICON) {
        record.icon = IconName(reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0)));
    } else if (name == "Message") {
        record.text = TextOf(child);
        RECT rect{};
        GetWindowRect(child, &rect);
        record.messageHeight = rect.bottom - rect.top;
    } else if (!name.empty()) {
        record.labels[name] = TextOf(child);
    }
    if (record.isMessageBox && lstrcmpiA(className.c_str(), "Static") == 0 && GetDlgCtrlID(child) == 0xFFFF) {
        record.text = TextOf(child);
    }
    return TRUE;
}

// Ends when the window is its thread's active window and shows its buttons, or after two seconds:
// keys go to the focus, and a window still laying out would be described half made.
void WaitUntilReady(HWND window) {
    WaitUntil(
        [window] {
            GUITHREADINFO info{};
            info.cbSize = sizeof info;
            const bool active = GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) &&
                                info.hwndActive == window;
            return active && !DescribeDialog(window).buttons.empty();
        },
        2000, kPollMs);
    // Let the dialog finish showing (its focus and default button) before reading it.
    Sleep(50);
}

// Returns true as soon as the window is hidden, disabled or destroyed, false after timeoutMs.
bool WaitClosed(HWND window, DWORD timeoutMs) {
    return WaitUntil([window] { return !Shown(window); }, timeoutMs, kPollMs);
}

// The answer is only posted; whether the dialog really closed is checked afterwards by WaitClosed.
// A button not found by name or caption fills error and returns false, and an unlisted kind
// returns false with error left empty.
bool Give(const TAnswer& answer, const TDialogRecord& record, std::string& error) {
    switch (answer.kind) {
    case TAnswer::Kind::Button: {
        const TDialogButton* button = record.Button(answer.button);
        if (button == nullptr) {
            error = "dialog \"" + record.caption + "\" has no button \"" + answer.button + "\"";
            return false;
        }
        PostClick(button->handle);
        return true;
    }
    case TAnswer::Kind::Escape:
        PostKey(KeyTarget(record.window), VK_ESCAPE);
        return true;
    case TAnswer::Kind::Enter:
        PostKey(KeyTarget(record.window), VK_RETURN);
        return true;
    case TAnswer::Kind::CloseBox:
        PostCloseBox(record.window);
        return true;
    }
    return false;
}

}  // namespace

// The first button in enumeration order matches on its name, its exact caption or its caption
// without ampersands.
const TDialogButton* TDialogRecord::Button(const std::string& nameOrCaption) const {
    for (const TDialogButton& button : buttons) {
        if (button.name == nameOrCaption || button.caption == nameOrCaption ||
            StripAmpersands(button.caption) == nameOrCaption) {
            return &button;
        }
    }
    return nullptr;
}

const TDialogButton* TDialogRecord::DefaultButton() const {
    for (const TDialogButton& button : buttons) {
        if (button.isDefault) return &button;
    }
    return nullptr;
}

// Names are listed from left to right by screen position. The stable sort keeps enumeration order
// for buttons with the same left edge.
std::vector<std::string> TDialogRecord::ButtonNames() const {
    std::vector<TDialogButton> sorted = buttons;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const TDialogButton& a, const TDialogButton& b) { return a.left < b.left; });
    std::vector<std::string> names;
    for (const TDialogButton& button : sorted) names.push_back(button.name);
    return names;
}

std::string TDialogRecord::DefaultButtonName() const {
    const TDialogButton* button = DefaultButton();
    return button == nullptr ? std::string() : button->name;
}

// dialogType is 0 when the window has no DialogType property. applicationDisabled reflects the
// last FormlibApplication window found, because the loop does not stop at the first one.
TDialogRecord DescribeDialog(HWND window) {
    TDialogRecord record;
    record.window = window;
    record.className = ClassOf(window);
    record.caption = TextOf(window);
    record.isMessageBox = record.className == "#32770";
    record.dialogType = static_cast<int>(reinterpret_cast<INT_PTR>(GetPropA(window, "DialogType")));
    TChildState state{&record};
    EnumChildWindows(window, &DescribeChild, reinterpret_cast<LPARAM>(&state));
    HWND focus = ThreadFocus(window);
    if (focus != nullptr && focus != window) record.focusedName = ControlName(focus);
    GetWindowRect(window, &record.rect);
    record.owner = GetWindow(window, GW_OWNER);
    record.topmost = IsTopmost(window);
    for (HWND other : TopLevelWindows()) {
        if (ClassOf(other) == "FormlibApplication") record.applicationDisabled = !IsWindowEnabled(other);
    }
    return record;
}

// Windows already shown before construction are never answered. The thread starts last, so every
// member Run reads is already initialised.
TDialogAnswerer::TDialogAnswerer(std::vector<TAnswer> script, TAnswer afterScript, TWatch watch)
    : script_(std::move(script)),
      afterScript_(std::move(afterScript)),
      watch_(watch),
      shownAtStart_(ShownTopLevelWindows()) {
    thread_ = std::thread([this] { Run(); });
}

TDialogAnswerer::TDialogAnswerer(const TAnswer& answer, int count)
    : TDialogAnswerer(std::vector<TAnswer>(static_cast<size_t>(count), answer)) {}

TDialogAnswerer::~TDialogAnswerer() { Finish(); }

std::vector<TDialogRecord> TDialogAnswerer::Seen() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return records_;
}

// Sets stop_ and joins, then reports fewer recorded windows than scripted answers, naming the
// first one missed. Example: 3 answers and 1 record give "no modal window appeared for answer 2".
// Later calls return the records without checking again.
const std::vector<TDialogRecord>& TDialogAnswerer::Finish() {
    if (thread_.joinable()) {
        stop_ = true;
        thread_.join();
        std::lock_guard<std::mutex> lock(mutex_);
        if (error_.empty() && records_.size() < script_.size()) {
            error_ = "no modal window appeared for answer " + std::to_string(records_.size() + 1);
        }
    }
    return records_;
}

// Each new modal window takes the next scripted answer, or afterScript_ once the script is used
// up, with scripted false. It is described, then added to seen so it is not answered twice while
// it closes. A failed answer is recorded and the close box is posted instead. A window still open
// after 10 s ends the thread, so later windows go unanswered.
void TDialogAnswerer::Run() {
    constexpr DWORD kCloseTimeoutMs = 10000;
    std::vector<HWND> seen = shownAtStart_;
    std::size_t next = 0;
    while (!stop_) {
        HWND dialog = FindNewModal(seen, watch_);
        if (dialog == nullptr) {
            Sleep(kPollMs);
            continue;
        }
        WaitUntilReady(dialog);
        const bool scripted = next < script_.size();
        const TAnswer& answer = scripted ? script_[next++] : afterScript_;
        TDialogRecord record = DescribeDialog(dialog);
        record.scripted = scripted;
        seen.push_back(dialog);
        if (answer.inspect) answer.inspect(dialog);
        // An inspection that closed the window has answered it.
        if (!IsWindow(dialog) || !IsWindowVisible(dialog)) {
            std::lock_guard<std::mutex> lock(mutex_);
            records_.push_back(record);
            continue;
        }
        if (!answer.screenshot.empty()) SaveWindowScreenshot(dialog, answer.screenshot);
        std::string error;
        const bool given = Give(answer, record, error);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            records_.push_back(record);
            if (!given && error_.empty()) error_ = error;
        }
        if (!given) PostCloseBox(dialog);
        if (!WaitClosed(dialog, kCloseTimeoutMs)) {
            std::lock_guard<std::mutex> lock(mutex_);
            if (error_.empty()) error_ = "dialog \"" + record.caption + "\" did not close";
            return;
        }
    }
}

}  // namespace uitest

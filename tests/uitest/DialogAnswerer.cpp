// Answering modal windows from a helper thread.
#include <algorithm>

#include "UiTest.h"

namespace uitest {

namespace {

constexpr DWORD kPollMs = 10;

std::string ClassOf(HWND window) {
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

struct TEnumState {
    DWORD processId;
    std::vector<HWND> windows;
};

BOOL CALLBACK CollectTopLevel(HWND window, LPARAM state) {
    auto* s = reinterpret_cast<TEnumState*>(state);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == s->processId) s->windows.push_back(window);
    return TRUE;
}

std::vector<HWND> TopLevelWindows() {
    TEnumState state{GetCurrentProcessId(), {}};
    EnumWindows(&CollectTopLevel, reinterpret_cast<LPARAM>(&state));
    return state.windows;
}

bool Shown(HWND window) { return IsWindow(window) && IsWindowVisible(window) && IsWindowEnabled(window); }

std::vector<HWND> ShownTopLevelWindows() {
    std::vector<HWND> shown;
    for (HWND window : TopLevelWindows()) {
        if (Shown(window)) shown.push_back(window);
    }
    return shown;
}

// A library message dialog, a system message box, or a form while the application window is disabled.
bool IsModal(HWND window) {
    if (GetPropA(window, "DialogType") != nullptr) return true;
    if (ClassOf(window) == "#32770") return true;
    if (ClassOf(window) != "FormlibForm") return false;
    for (HWND other : TopLevelWindows()) {
        if (ClassOf(other) == "FormlibApplication") return !IsWindowEnabled(other);
    }
    return false;
}

// The next shown modal window not in seen; seen drops the windows that are no longer shown.
HWND FindNewModal(std::vector<HWND>& seen) {
    seen.erase(std::remove_if(seen.begin(), seen.end(), [](HWND w) { return !Shown(w); }), seen.end());
    for (HWND window : ShownTopLevelWindows()) {
        if (std::find(seen.begin(), seen.end(), window) != seen.end()) continue;
        if (IsModal(window)) return window;
    }
    return nullptr;
}

std::string StripAmpersands(const std::string& caption) {
    std::string plain;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        plain += caption[i];
    }
    return plain;
}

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

BOOL CALLBACK DescribeChild(HWND child, LPARAM state) {
    TDialogRecord& record = *reinterpret_cast<TChildState*>(state)->record;
    std::string className = ClassOf(child);
    LONG style = GetWindowLongA(child, GWL_STYLE);
    std::string name = ControlName(child);
    if (lstrcmpiA(className.c_str(), "Button") == 0 && IsWindowVisible(child)) {
        LONG type = style & BS_TYPEMASK;
        if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
            record.buttons.push_back({child, name, WindowText(child), type == BS_DEFPUSHBUTTON});
        }
    } else if (lstrcmpiA(className.c_str(), "Static") == 0 && (style & SS_TYPEMASK) == SS_ICON) {
        record.icon = IconName(reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0)));
    } else if (name == "Message") {
        record.text = WindowText(child);
        RECT rect{};
        GetWindowRect(child, &rect);
        record.messageHeight = rect.bottom - rect.top;
    } else if (record.isMessageBox && lstrcmpiA(className.c_str(), "Static") == 0 &&
               GetDlgCtrlID(child) == 0xFFFF) {
        record.text = WindowText(child);
    }
    return TRUE;
}

// Ends on the dialog's focused control (another thread's), or the dialog itself.
HWND FocusOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) && info.hwndFocus != nullptr) {
        return info.hwndFocus;
    }
    return window;
}

void PostKey(HWND target, UINT key) {
    UINT scan = MapVirtualKeyA(key, MAPVK_VK_TO_VSC);
    PostMessageA(target, WM_KEYDOWN, key, 1 | (scan << 16));
    PostMessageA(target, WM_KEYUP, key, 1 | (scan << 16) | 0xC0000000);
}

bool WaitClosed(HWND window, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    while (Shown(window)) {
        if (GetTickCount() - start > timeoutMs) return false;
        Sleep(kPollMs);
    }
    return true;
}

bool Give(const TAnswer& answer, const TDialogRecord& record, std::string& error) {
    switch (answer.kind) {
    case TAnswer::Kind::Button: {
        const TDialogButton* button = record.Button(answer.button);
        if (button == nullptr) {
            error = "dialog \"" + record.caption + "\" has no button \"" + answer.button + "\"";
            return false;
        }
        PostMessageA(button->handle, BM_CLICK, 0, 0);
        return true;
    }
    case TAnswer::Kind::Escape:
        PostKey(FocusOf(record.window), VK_ESCAPE);
        return true;
    case TAnswer::Kind::Enter:
        PostKey(FocusOf(record.window), VK_RETURN);
        return true;
    case TAnswer::Kind::CloseBox:
        PostMessageA(record.window, WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
    }
    return false;
}

}  // namespace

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

TDialogRecord DescribeDialog(HWND window) {
    TDialogRecord record;
    record.window = window;
    record.className = ClassOf(window);
    record.caption = WindowText(window);
    record.isMessageBox = record.className == "#32770";
    record.dialogType = static_cast<int>(reinterpret_cast<INT_PTR>(GetPropA(window, "DialogType")));
    TChildState state{&record};
    EnumChildWindows(window, &DescribeChild, reinterpret_cast<LPARAM>(&state));
    HWND focus = FocusOf(window);
    if (focus != window) record.focusedName = ControlName(focus);
    GetWindowRect(window, &record.rect);
    record.owner = GetWindow(window, GW_OWNER);
    record.topmost = (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    for (HWND other : TopLevelWindows()) {
        if (ClassOf(other) == "FormlibApplication") record.applicationDisabled = !IsWindowEnabled(other);
    }
    return record;
}

TDialogAnswerer::TDialogAnswerer(std::vector<TAnswer> answers, DWORD timeoutMs)
    : answers_(std::move(answers)), timeoutMs_(timeoutMs), shownAtStart_(ShownTopLevelWindows()) {
    thread_ = std::thread([this] { Run(); });
}

TDialogAnswerer::TDialogAnswerer(const TAnswer& answer, int count, DWORD timeoutMs)
    : TDialogAnswerer(std::vector<TAnswer>(static_cast<size_t>(count), answer), timeoutMs) {}

TDialogAnswerer::~TDialogAnswerer() { Finish(); }

const std::vector<TDialogRecord>& TDialogAnswerer::Finish() {
    if (!finished_) {
        finished_ = true;
        thread_.join();
    }
    return records_;
}

void TDialogAnswerer::Run() {
    std::vector<HWND> seen = shownAtStart_;
    for (const TAnswer& answer : answers_) {
        HWND dialog = nullptr;
        DWORD start = GetTickCount();
        while ((dialog = FindNewModal(seen)) == nullptr) {
            if (GetTickCount() - start > timeoutMs_) {
                error_ = "no modal window appeared for answer " + std::to_string(records_.size() + 1);
                return;
            }
            Sleep(kPollMs);
        }
        // Let the dialog finish showing (its focus and default button) before reading it.
        Sleep(50);
        records_.push_back(DescribeDialog(dialog));
        seen.push_back(dialog);
        if (!answer.screenshot.empty()) SaveWindowScreenshot(dialog, answer.screenshot);
        if (!Give(answer, records_.back(), error_)) {
            PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
            return;
        }
        if (!WaitClosed(dialog, timeoutMs_)) {
            error_ = "dialog \"" + records_.back().caption + "\" did not close";
            return;
        }
    }
}

TNoDialogExpected::TNoDialogExpected() : shownAtStart_(ShownTopLevelWindows()) {
    thread_ = std::thread([this] {
        std::vector<HWND> seen = shownAtStart_;
        while (!stop_) {
            if (HWND dialog = FindNewModal(seen)) {
                Sleep(50);
                records_.push_back(DescribeDialog(dialog));
                seen.push_back(dialog);
                PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
            }
            Sleep(kPollMs);
        }
    });
}

TNoDialogExpected::~TNoDialogExpected() { Finish(); }

std::vector<TDialogRecord> TNoDialogExpected::Finish() {
    if (thread_.joinable()) {
        stop_ = true;
        thread_.join();
    }
    return records_;
}

}  // namespace uitest

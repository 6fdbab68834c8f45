// UI test helpers: answer the program's modal dialogs and forms from a helper thread while the code
// under test runs its real modal loop, drive controls by their "Name" property, take screenshots.
#pragma once

#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace uitest {

// ---- Modal dialogs ----

struct TDialogButton {
    HWND handle = nullptr;
    std::string name;     // the "Name" property, "" for a system message box
    std::string caption;  // as the window holds it, with its ampersand
    bool isDefault = false;
};

// What a modal window showed when it was answered.
struct TDialogRecord {
    HWND window = nullptr;
    std::string className;  // "#32770" for a system message box
    std::string caption;
    std::string text;  // the "Message" control, or the message box's text; "" for a form
    int dialogType = 0;  // the "DialogType" property: 1 warning, 2 error, 3 information; 0 none
    std::string icon;    // "warning", "error", "information", "question" or ""
    std::vector<TDialogButton> buttons;
    bool isMessageBox = false;  // a system message box (MessageBoxA)
    std::string focusedName;    // the "Name" of the control that had the focus, if any
    RECT rect{};                // the window's rectangle on the screen
    HWND owner = nullptr;
    bool topmost = false;
    int messageHeight = 0;      // the height of the "Message" control
    bool applicationDisabled = false;  // the library's application window took no input meanwhile

    const TDialogButton* Button(const std::string& nameOrCaption) const;
    const TDialogButton* DefaultButton() const;
};

struct TAnswer {
    enum class Kind { Button, Escape, Enter, CloseBox };
    Kind kind = Kind::Escape;
    std::string button;  // for Kind::Button: a name, a caption, or a caption without its ampersand
    std::string screenshot;  // when set: the dialog's picture is saved there (a BMP) before answering

    TAnswer WithScreenshot(const std::string& path) const {
        TAnswer copy = *this;
        copy.screenshot = path;
        return copy;
    }
    static TAnswer Press(const std::string& nameOrCaption) { return {Kind::Button, nameOrCaption, {}}; }
    static TAnswer Escape() { return {Kind::Escape, {}, {}}; }
    static TAnswer Enter() { return {Kind::Enter, {}, {}}; }
    static TAnswer CloseBox() { return {Kind::CloseBox, {}, {}}; }
};

// Answers the next modal windows of this process, one answer each, in order, from a helper thread.
// A modal window: a message dialog of the library, a system message box, or a form in ShowModal
// (the application window is disabled). Each answer waits for its window up to the timeout.
class TDialogAnswerer {
public:
    explicit TDialogAnswerer(std::vector<TAnswer> answers, DWORD timeoutMs = 10000);
    // The same answer for the next count dialogs.
    TDialogAnswerer(const TAnswer& answer, int count, DWORD timeoutMs = 10000);
    ~TDialogAnswerer();
    TDialogAnswerer(const TDialogAnswerer&) = delete;
    TDialogAnswerer& operator=(const TDialogAnswerer&) = delete;

    // Waits for the helper to finish (every answer given or timed out) and returns what it saw.
    const std::vector<TDialogRecord>& Finish();
    // "" when every answer found its dialog and its window closed; else what went wrong.
    const std::string& Error() const { return error_; }

private:
    void Run();
    std::vector<TAnswer> answers_;
    DWORD timeoutMs_;
    std::vector<HWND> shownAtStart_;
    std::vector<TDialogRecord> records_;
    std::string error_;
    std::thread thread_;
    bool finished_ = false;
};

// Watches for any modal window from now until Finish(); one that appears is recorded and closed
// with its close box, so that the test does not hang.
class TNoDialogExpected {
public:
    TNoDialogExpected();
    ~TNoDialogExpected();
    TNoDialogExpected(const TNoDialogExpected&) = delete;
    TNoDialogExpected& operator=(const TNoDialogExpected&) = delete;
    // The modal windows that appeared (empty when none did).
    std::vector<TDialogRecord> Finish();

private:
    std::atomic<bool> stop_{false};
    std::vector<HWND> shownAtStart_;
    std::vector<TDialogRecord> records_;
    std::thread thread_;
};

// Describes a window as TDialogAnswerer records it.
TDialogRecord DescribeDialog(HWND window);

// ---- Controls ----

// The "Name" property of a window ("" when it has none).
std::string ControlName(HWND window);
// The first descendant of parent whose "Name" property is name, or nullptr.
HWND FindControl(HWND parent, const std::string& name);
// The visible top-level window of this process with this caption, or nullptr.
HWND FindTopLevelWindow(const std::string& caption);
std::string WindowText(HWND window);

// Presses a button as its BM_CLICK does (focus, press, release).
void Click(HWND control);
// A left mouse click at the control's centre (or at x, y in its client area), as a person's.
void MouseClick(HWND control);
void MouseClickAt(HWND control, int x, int y);
// Types text into the control: WM_CHAR for each character.
void TypeText(HWND control, const std::string& text);
// Presses and releases a key at the focused window (Shift or Alt held when asked), then lets the
// program handle it.
void PressKey(UINT virtualKey, bool shift = false);
void PressAltKey(char letter);
void Focus(HWND control);
HWND FocusedWindow();
// The "Name" of the focused window.
std::string FocusedName();

// Handles the pending messages of this thread through the application's dispatch; a quit message
// stays pending.
void PumpMessages();
// Pumps messages until the condition holds or the timeout passes; returns the condition.
template <class Condition>
bool WaitUntil(Condition condition, DWORD timeoutMs = 5000) {
    DWORD start = GetTickCount();
    for (;;) {
        PumpMessages();
        if (condition()) return true;
        if (GetTickCount() - start > timeoutMs) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

// ---- Screenshots ----

// The folder for screenshots in the build folder (made when missing).
std::string ScreenshotFolder();
// Saves the screen (or one window's rectangle of it) as a 24-bit BMP file; false on failure.
bool SaveScreenshot(const std::string& path);
bool SaveWindowScreenshot(HWND window, const std::string& path);

}  // namespace uitest

// UI test helpers: answer the program's modal dialogs and forms from a helper thread while the code
// under test runs its real modal loop, and drive controls on the test's own thread as a person would.
// Finding and reading windows, waiting and screenshots come from the headers below, which serve
// tests of another process as well.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Screenshot.h"
#include "Waiting.h"
#include "WindowProbe.h"

namespace uitest {

// ---- Modal dialogs ----

struct TDialogButton {
    HWND handle = nullptr;
    std::string name;     // the "Name" property, "" for a system message box
    std::string caption;  // as the window holds it, with its ampersand
    bool isDefault = false;
    int left = 0;  // on the screen
};

// What a modal window showed when it was answered.
struct TDialogRecord {
    HWND window = nullptr;
    std::string className;  // "#32770" for a system message box
    std::string caption;
    std::string text;    // the "Message" control, or the message box's text; "" for a form
    int dialogType = 0;  // the "DialogType" property: 1 warning, 2 error, 3 information; 0 none
    std::string icon;    // "warning", "error", "information", "question" or ""
    std::vector<TDialogButton> buttons;
    std::map<std::string, std::string> labels;  // the text of each named control that is no button
    bool isMessageBox = false;                  // a system message box (MessageBoxA)
    std::string focusedName;                    // the "Name" of the control that had the focus, if any
    RECT rect{};                                // the window's rectangle on the screen
    HWND owner = nullptr;
    bool topmost = false;
    int messageHeight = 0;             // the height of the "Message" control
    bool applicationDisabled = false;  // the library's application window took no input meanwhile
    bool scripted = false;             // answered from the script, not by the answer after it

    const TDialogButton* Button(const std::string& nameOrCaption) const;
    const TDialogButton* DefaultButton() const;
    // The names of the buttons from left to right, and the default one's ("" when none).
    std::vector<std::string> ButtonNames() const;
    std::string DefaultButtonName() const;
};

struct TAnswer {
    enum class Kind { Button, Escape, Enter, CloseBox };
    Kind kind = Kind::Escape;
    std::string button;      // for Kind::Button: a name, a caption, or a caption without its ampersand
    std::string screenshot;  // when set: the dialog's picture is saved there (a BMP) before answering
    std::function<void(HWND)> inspect;  // when set: runs on the helper thread before the answer

    TAnswer WithScreenshot(const std::string& path) const {
        TAnswer copy = *this;
        copy.screenshot = path;
        return copy;
    }
    TAnswer Inspecting(std::function<void(HWND)> look) const {
        TAnswer copy = *this;
        copy.inspect = std::move(look);
        return copy;
    }
    static TAnswer Press(const std::string& nameOrCaption) { return {Kind::Button, nameOrCaption, {}, {}}; }
    static TAnswer Escape() { return {Kind::Escape, {}, {}, {}}; }
    static TAnswer Enter() { return {Kind::Enter, {}, {}, {}}; }
    static TAnswer CloseBox() { return {Kind::CloseBox, {}, {}, {}}; }
};

// Which windows the answerer takes: every modal window, or message dialogs alone (a library message
// dialog or a system message box), for a test that drives a modal form itself.
enum class TWatch { AllModal, MessageDialogs };

// Answers the modal windows of this process from a helper thread while the code under test runs its
// real modal loops on this thread, and records what each showed. A modal window: a message dialog of
// the library, a system message box, or a form in ShowModal (the application window is disabled).
// The script answers the first windows, one each, in order; every window after it gets afterScript
// (by default its close box, so that a test sees an unexpected window instead of hanging).
class TDialogAnswerer {
public:
    explicit TDialogAnswerer(std::vector<TAnswer> script = {}, TAnswer afterScript = TAnswer::CloseBox(),
                             TWatch watch = TWatch::AllModal);
    // The same answer for the next count windows.
    TDialogAnswerer(const TAnswer& answer, int count);
    ~TDialogAnswerer();
    TDialogAnswerer(const TDialogAnswerer&) = delete;
    TDialogAnswerer& operator=(const TDialogAnswerer&) = delete;

    // What was seen so far (safe while the helper runs).
    std::vector<TDialogRecord> Seen() const;
    // Ends the watch and returns every window seen. Call it once the code under test has returned:
    // a modal window of this thread can only open while this thread runs that code.
    const std::vector<TDialogRecord>& Finish();
    // "" when every scripted answer found its window and the window closed; else what went wrong.
    const std::string& Error() const { return error_; }

private:
    void Run();
    std::vector<TAnswer> script_;
    TAnswer afterScript_;
    TWatch watch_;
    std::vector<HWND> shownAtStart_;
    mutable std::mutex mutex_;
    std::vector<TDialogRecord> records_;
    std::string error_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Describes a window as TDialogAnswerer records it.
TDialogRecord DescribeDialog(HWND window);

// ---- Controls ----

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
bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs = 5000);

}  // namespace uitest

// Answers the program's modal dialogs from a helper thread while the code under test runs its real
// modal loops on the UI thread: each dialog that opens is recorded (caption, type, text, buttons,
// default button) and answered with the next scripted action; a dialog beyond the script is recorded
// and closed by its close box, so that a test sees it instead of hanging.
#pragma once

#include <windows.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace installtest {

struct TAnswer {
    enum class Kind { Click, Escape, Enter, CloseBox };
    Kind kind;
    std::string button;  // Click: the button's name ("OK", "Cancel", "Retry", "Ignore", "Resume", "exit")
};

TAnswer Click(const std::string& button);
TAnswer Escape();
TAnswer Enter();
TAnswer CloseBox();

struct TSeenDialog {
    std::string caption;
    int type = 0;                      // the message dialog's type: 1 warning, 2 error, 3 information
    std::string text;                  // the message dialog's text as given
    std::vector<std::string> buttons;  // names of the visible buttons, left to right
    std::string defaultButton;         // name of the button drawn as the default, if any
    bool scripted = false;             // answered from the script, not closed as unexpected
};

class TDialogAnswerer {
public:
    // Watches the top-level windows of uiThread (the thread that runs the code under test).
    TDialogAnswerer(DWORD uiThread, std::vector<TAnswer> answers);
    ~TDialogAnswerer();
    TDialogAnswerer(const TDialogAnswerer&) = delete;
    TDialogAnswerer& operator=(const TDialogAnswerer&) = delete;

    // Every dialog seen so far, in the order they opened.
    std::vector<TSeenDialog> Seen() const;

private:
    void Watch();

    DWORD uiThread_;
    std::vector<TAnswer> answers_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<TSeenDialog> seen_;
    std::thread thread_;
};

// The control named name among the children of window, or null.
HWND FindNamedChild(HWND window, const std::string& name);
std::string WindowName(HWND window);

// Waits until condition() holds, pumping nothing; false after the timeout.
template <class Condition>
bool WaitFor(Condition condition, std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        Sleep(5);
    }
    return true;
}

}  // namespace installtest

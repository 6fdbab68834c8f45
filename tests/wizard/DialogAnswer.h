// Answers the next message dialog of this process from a helper thread, as a person would, and
// records what the dialog showed.
#pragma once

#include <windows.h>

#include <string>
#include <thread>
#include <vector>

namespace wizardtest {

struct TShownDialog {
    bool Seen = false;
    std::string Caption;
    int Type = 0;  // 1 warning, 2 error, 3 information
    std::string Text;
    std::vector<std::string> Buttons;  // the names of the buttons shown, in order
};

// Answer: a button name ("OK", "Cancel", "Retry", "Ignore") or "close" for the close box.
class TDialogAnswer {
public:
    explicit TDialogAnswer(std::string answer, int timeoutMs = 15000);
    ~TDialogAnswer();
    TDialogAnswer(const TDialogAnswer&) = delete;
    TDialogAnswer& operator=(const TDialogAnswer&) = delete;
    // Waits for the helper thread and returns what it saw.
    const TShownDialog& Result();

private:
    void Run();
    std::string answer_;
    int timeoutMs_;
    TShownDialog shown_;
    std::thread thread_;
    bool joined_ = false;
};

// How many message dialogs of this process are open now.
int OpenDialogCount();

// A child window of a top-level window found by its control name, or nullptr.
HWND FindNamedChild(HWND parent, const std::string& name);
std::string ControlName(HWND window);

}  // namespace wizardtest

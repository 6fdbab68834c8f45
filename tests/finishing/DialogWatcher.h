// Answers the modal dialogs that the code under test shows, from a helper thread, and records
// what each one showed; the code under test runs its real modal loop meanwhile.
#pragma once

#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qvtest {

struct TSeenDialog {
    std::string Caption;
    std::string Text;       // the text of the control named "Message"
    int Type = 0;           // the "DialogType" property: 1 warning, 2 error, 3 information
    std::vector<std::string> Buttons;  // names of the dialog's buttons
};

class TDialogWatcher {
public:
    // Watches from now on; every dialog of this process is answered with the named button.
    explicit TDialogWatcher(std::string answer = "OK");
    ~TDialogWatcher();
    TDialogWatcher(const TDialogWatcher&) = delete;
    TDialogWatcher& operator=(const TDialogWatcher&) = delete;

    // Stops watching and returns every dialog seen; call it once the code under test returned.
    std::vector<TSeenDialog> Stop();

private:
    void Watch();

    std::string answer_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<TSeenDialog> seen_;
    std::thread thread_;
};

// The "Name" property of a control's window, empty when it has none.
std::string ControlName(HWND window);

}  // namespace qvtest

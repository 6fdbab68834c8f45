// The program's four forms created once in the test process, in the order and with the module
// start-up steps of setup.exe, against the recording test engine (every request succeeds).
#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

#include "Formlib.h"

formlib::TApplication& ProgramForms();

// Answers the next "Exit Setup" confirmation of this process from a helper thread, as a person
// would, and notes what it saw. Stop() ends the watch; a confirmation that never opened is seen=false.
class ConfirmationAnswerer {
public:
    // TabThenEscape: Tab until "E&xit Setup" holds the focus, then Esc.
    enum class Answer { Resume, Exit, Escape, Enter, CloseBox, TabThenEscape };
    explicit ConfirmationAnswerer(Answer answer, std::string screenshot = {});
    ~ConfirmationAnswerer();
    ConfirmationAnswerer(const ConfirmationAnswerer&) = delete;
    ConfirmationAnswerer& operator=(const ConfirmationAnswerer&) = delete;

    void Stop();
    bool Seen() const { return seen_; }
    bool Topmost() const { return topmost_; }
    bool AboveWizard() const { return aboveWizard_; }
    const std::string& Text() const { return text_; }
    // The name of the button that held the focus when the confirmation opened ("" for none).
    const std::string& FocusedAtOpening() const { return focusedAtOpening_; }

private:
    void Watch(Answer answer, std::string screenshot);
    std::atomic<bool> stop_{false};
    bool seen_ = false;
    bool topmost_ = false;
    bool aboveWizard_ = false;
    std::string text_;
    std::string focusedAtOpening_;
    std::thread thread_;
};

// A fresh program per test, made the way start-up makes it: the application object, its title and
// the four forms in their order, the backdrop shown and its first activation passed, all against the
// recording test engine. A scratch destination and the uninstaller in the source folder let a test
// see the finishing work through its effects.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Formlib.h"
#include "SetupProgram.h"
#include "TestEngine.h"
#include "UiTest.h"

namespace installtest {

using uitest::TAnswer;
using uitest::TDialogRecord;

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

class InstallFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    formlib::TApplication& App() { return program_->Application(); }

    // Puts the wizard on the component page, as Next from the licence page does.
    void GoToComponentPage();
    // Ticks exactly the given lines of the component list.
    void TickOnly(const std::vector<int>& lines);
    // Presses the page's Next ("&Install") while the helper answers the dialogs that open.
    std::vector<TDialogRecord> PressInstall(const std::vector<TAnswer>& answers);
    // Runs body on this (the UI) thread while the helper answers the dialogs that open.
    template <class Body>
    std::vector<TDialogRecord> Answering(const std::vector<TAnswer>& answers, Body body) {
        uitest::TDialogAnswerer answerer(answers);
        body();
        return answerer.Finish();
    }

    // The finishing work leaves the uninstaller's copy in the destination.
    bool UninstallerCopied() const;
    // The engine calls recorded since the last reset, as their record lines.
    static std::vector<std::string> EngineCalls();
    // Records of one kind.
    static std::vector<qvtest::Record> RecordsOf(std::int32_t kind);

    // Counts the messages that reach a hidden window of the test, so that a pump can be observed.
    void PostProbeMessage();
    int ProbeMessagesDispatched() const;

    std::string destination_;  // scratch destination, ends without a backslash

private:
    std::unique_ptr<TSetupProgram> program_;
    HWND probe_ = nullptr;
};

// The text that the test engine's message function writes for a code it was not scripted for.
std::string EngineText(int code);

}  // namespace installtest

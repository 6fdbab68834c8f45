// A fresh program per test from the wizard test bed, its backdrop shown and its first activation
// passed as at start-up, against the recording test engine. A scratch destination and the
// uninstaller in the source folder let a test see the finishing work through its effects.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Formlib.h"
#include "TestEngine.h"
#include "UiTest.h"
#include "WizardBed.h"

namespace installtest {

using uitest::TAnswer;
using uitest::TDialogRecord;

class InstallFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    formlib::TApplication& App() { return formlib::TApplication::Current(); }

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
    HWND probe_ = nullptr;
};

// The text that the test engine's message function writes for a code it was not scripted for.
std::string EngineText(int code);

}  // namespace installtest

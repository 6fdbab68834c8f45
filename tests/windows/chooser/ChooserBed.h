// The chooser's test bed: the application with the real wizard and chooser forms, and helpers that
// act on the program's windows from a second thread while its modal loops run, as a person would.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "UiTest.h"

namespace choosertest {

// The window that has the UI thread's keyboard focus.
HWND UiFocus();

// Message dialogs that open while a test acts on the chooser are answered with OK.
inline const uitest::TAnswer AnswerOk = uitest::TAnswer::Press("OK");

// No message dialog when message is empty; otherwise exactly one error message with that text and an
// OK button.
void ExpectRefusalMessage(const std::vector<uitest::TDialogRecord>& seen, const std::string& message);

// What a script that acts on the chooser from the helper thread found wrong.
struct TScriptFailures {
    std::vector<std::string> texts;
    void Fail(const std::string& what) { texts.push_back(what); }
};

}  // namespace choosertest

// One run of setup.exe driven as a person drives it: the wizard's pages by their captions, its
// buttons by their names, the exit question and the message dialogs.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "SetupProcess.h"
#include "Windows.h"

namespace e2e {

// The wizard's captions, page by page.
extern const char kWelcomeCaption[];
extern const char kNotesCaption[];
extern const char kLicenceCaption[];
extern const char kComponentsCaption[];
extern const char kFinishCaption[];

class TSetupSession {
public:
    // Starts kitFolder\setup.exe on the test's own screen, with these changes to the environment.
    explicit TSetupSession(const std::string& kitFolder,
                           const std::map<std::string, std::string>& environment = {});

    DWORD Id() const { return process_.Id(); }
    TSetupProcess& Process() { return process_; }

    HWND Backdrop();  // waits for it
    HWND Wizard();    // waits for it; null when it did not show
    // Waits until the wizard is shown with this caption; true when it was.
    bool WaitForPage(const std::string& caption, DWORD timeoutMs = kWaitTimeoutMs);
    // The wizard's caption, or the text of an open message dialog, for failure messages.
    std::string PageCaption();
    HWND Control(const std::string& name);  // a control of the wizard

    void Press(const std::string& button);  // a wizard button: "Back", "next", "Cancel", "BrowseBtn"
    // Walks from the welcome page to the component page.
    bool GoToComponents();

    // Waits for the exit question and answers it: "Resume" or "exit". False when none came.
    bool AnswerExitQuestion(const std::string& button, DWORD timeoutMs = kWaitTimeoutMs);
    TDialogSeen AnswerDialog(const std::string& button, DWORD timeoutMs = kWaitTimeoutMs);
    // Presses Cancel, leaves at the exit question and waits for the end: the exit code, or
    // kNoExitQuestion when the question did not come.
    long CancelAndExit();
    static constexpr long kNoExitQuestion = -2;

    // Saves the screen as pictures\<width>x<height>\<name>.bmp in the build folder.
    void Snapshot(const std::string& name);

    long WaitForExit(DWORD timeoutMs = 60000) { return process_.WaitForExit(timeoutMs); }

private:
    TSetupProcess process_;
};

}  // namespace e2e

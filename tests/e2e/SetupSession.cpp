/*
 * Drives one setup.exe run through its top-level windows, found by the names "TSetupDialogFrm"
 * (the wizard), "TSetupMainFrm" (the backdrop), "TSetupExit" and "MessageDialog", and through
 * controls named inside them. No window handle is cached: every call looks the windows up again by
 * process id, so a wizard that was recreated is still found. Page waits require both the wizard
 * caption and the absence of any message dialog. Answers are given by posting clicks and then
 * waiting for the window to hide. Snapshot files pictures under the build folder, grouped by
 * screen size.
 */
#include "SetupSession.h"

#include <cstdio>
#include <stdexcept>

#include "KitFolder.h"
#include "Screenshot.h"

namespace e2e {

// WaitForPage compares these strings exactly against the wizard's window text.
const char kWelcomeCaption[] = "Quorvanta Server setup";
const char kNotesCaption[] = "Important installation information";
const char kLicenceCaption[] = "Software License Agreement";
const char kComponentsCaption[] = "Quorvanta component selection";
const char kFinishCaption[] = "Quorvanta Server setup complete";

// The process starts as soon as the session is built; the TSetupProcess destructor kills it if it
// still runs when the session ends.
TSetupSession::TSetupSession(const std::string& kitFolder,
                             const std::map<std::string, std::string>& environment)
    : process_(kitFolder + "\\setup.exe", environment) {}

HWND TSetupSession::Backdrop() { return WaitForForm(Id(), "TSetupMainFrm"); }

HWND TSetupSession::Wizard() { return WaitForForm(Id(), "TSetupDialogFrm"); }

bool TSetupSession::WaitForPage(const std::string& caption, DWORD timeoutMs) {
    return WaitUntil(
        [&] {
            HWND wizard = FindForm(Id(), "TSetupDialogFrm");
            // A page counts as reached only while no message dialog is open, so a caption that is
            // still showing beneath an error dialog does not pass.
            return wizard != nullptr && WindowText(wizard) == caption &&
                   FindForm(Id(), "MessageDialog") == nullptr;
        },
        timeoutMs);
}

std::string TSetupSession::PageCaption() {
    if (HWND dialog = FindForm(Id(), "MessageDialog"))
        return "dialog: " + WindowText(FindControl(dialog, "Message"));
    HWND wizard = FindForm(Id(), "TSetupDialogFrm");
    return wizard != nullptr ? WindowText(wizard) : "";
}

HWND TSetupSession::Control(const std::string& name) {
    // Wizard() waits for the wizard first, and a missing control throws instead of returning null,
    // so callers never get a null control.
    HWND control = FindControl(Wizard(), name);
    if (control == nullptr) throw std::runtime_error("the wizard has no control " + name);
    return control;
}

void TSetupSession::Press(const std::string& button) {
    HWND control = Control(button);
    PostClick(control);
    Settle(control);
}

bool TSetupSession::GoToComponents() {
    const char* pages[] = {kWelcomeCaption, kNotesCaption, kLicenceCaption};
    for (const char* page : pages) {
        // The first start in a fresh Wine prefix takes a while.
        if (!WaitForPage(page, page == pages[0] ? 90000 : kWaitTimeoutMs)) return false;
        Press("next");
    }
    return WaitForPage(kComponentsCaption);
}

bool TSetupSession::AnswerExitQuestion(const std::string& button, DWORD timeoutMs) {
    HWND question = WaitForForm(Id(), "TSetupExit", timeoutMs);
    if (question == nullptr) return false;
    HWND control = FindControl(question, button);
    if (control == nullptr) throw std::runtime_error("the exit question has no button " + button);
    PostClick(control);
    // The answer counts only if the question window becomes hidden within the same timeout that
    // was used to find it.
    return WaitUntil([&] { return !IsWindowVisible(question); }, timeoutMs);
}

TDialogSeen TSetupSession::AnswerDialog(const std::string& button, DWORD timeoutMs) {
    return e2e::AnswerDialog(Id(), button, timeoutMs);
}

long TSetupSession::CancelAndExit() {
    Press("Cancel");
    // -2 stays apart from the -1 that WaitForExit returns after a timeout.
    if (!AnswerExitQuestion("exit")) return kNoExitQuestion;
    return WaitForExit();
}

void TSetupSession::Snapshot(const std::string& name) {
    std::string folder = BuildFolder() + "\\pictures";
    // CreateDirectoryA makes one level per call, so pictures and then the size folder are created
    // in turn; a failure because the folder already exists is ignored.
    CreateDirectoryA(folder.c_str(), nullptr);
    // 32 bytes hold a backslash, two screen dimensions and an "x"; a 1024 by 768 screen gives
    // "\1024x768", so pictures land in pictures\1024x768\<name>.bmp.
    char screen[32] = {};
    std::snprintf(screen, sizeof screen, "\\%dx%d", GetSystemMetrics(SM_CXSCREEN),
                  GetSystemMetrics(SM_CYSCREEN));
    folder.append(screen);
    CreateDirectoryA(folder.c_str(), nullptr);
    // Let the program finish painting what the last action changed.
    if (HWND backdrop = FindForm(Id(), "TSetupMainFrm")) Settle(backdrop);
    process_.WaitForIdle(5000);
    std::string file = folder;
    file.append("\\").append(name).append(".bmp");
    if (!uitest::SaveScreenshot(file)) throw std::runtime_error("cannot save the picture " + name);
}

}  // namespace e2e

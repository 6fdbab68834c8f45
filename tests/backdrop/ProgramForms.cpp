/*
 * Sets up the program's forms once per test process and answers the exit confirmation from a
 * helper thread. ProgramForms builds the application on its first call and returns that same
 * application afterwards. A ConfirmationAnswerer starts its watching thread in the constructor.
 * The thread records what the dialog shows and then gives the chosen answer. Stop or the
 * destructor joins the thread, after which the plain recorded fields can be read.
 */
#include "ProgramForms.h"

#include <chrono>

#include "SetupDirBox.h"
#include "SetupMsgs.h"
#include "SetupOKtoExit.h"
#include "Setupdialog.h"
#include "Setupmain.h"
#include "WindowProbe.h"

formlib::TApplication& ProgramForms() {
    // Built on the first call and never deleted, so later tests reuse the same forms; the static
    // initialiser runs only once.
    static formlib::TApplication* application = [] {
        auto* app = new formlib::TApplication();
        LoadComponentCatalogue();
        InitPictureDepth();
        app->Initialize();
        app->SetTitle("Install Quorvanta");
        app->CreateForm(SetupMainFrm);
        app->CreateForm(SetupDialogFrm);
        app->CreateForm(SetupExit);
        app->CreateForm(SetupDirFrm);
        return app;
    }();
    return *application;
}

ConfirmationAnswerer::ConfirmationAnswerer(Answer answer, std::string screenshot)
    : thread_([this, answer, screenshot] { Watch(answer, screenshot); }) {}

ConfirmationAnswerer::~ConfirmationAnswerer() { Stop(); }

void ConfirmationAnswerer::Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

void ConfirmationAnswerer::Watch(Answer answer, std::string screenshot) {
    HWND dialog = nullptr;
    probe::WaitUntil([&] {
        dialog = probe::FindTopWindow(GetCurrentProcessId(), "Exit Setup");
        // The watch ends when Stop is called or after 60 s; with no dialog found, nothing is
        // recorded and Seen stays false.
        return dialog != nullptr || stop_;
    }, std::chrono::seconds(60));
    if (dialog == nullptr) return;
    seen_ = true;
    // Keys go to the focus, so wait until the confirmation is the active window of its thread and
    // one of its controls holds the focus.
    const HWND resume = probe::FindNamed(dialog, "Resume");
    const HWND exit = probe::FindNamed(dialog, "exit");
    auto focus = [dialog] {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        if (!GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info) || info.hwndActive != dialog)
            return HWND{};
        return info.hwndFocus;
    };
    // If neither button gains the focus within 10 s, recording goes on and FocusedAtOpening is
    // empty.
    probe::WaitUntil([&] { return focus() == resume || focus() == exit; }, std::chrono::seconds(10));
    focusedAtOpening_ = focus() == resume ? "Resume" : focus() == exit ? "exit" : "";
    topmost_ = probe::IsTopmost(dialog);
    aboveWizard_ = probe::IsAbove(dialog, SetupDialogFrm->Handle());
    text_ = probe::WindowText(probe::FindNamed(dialog, "Confirmlbl"));
    if (!screenshot.empty()) probe::SaveScreenshot(screenshot);
    switch (answer) {
    case Answer::Resume: probe::Click(probe::FindNamed(dialog, "Resume")); break;
    case Answer::Exit: probe::Click(probe::FindNamed(dialog, "exit")); break;
    case Answer::Escape: probe::PressKey(dialog, VK_ESCAPE); break;
    case Answer::Enter: probe::PressKey(dialog, VK_RETURN); break;
    case Answer::CloseBox: probe::PressCloseBox(dialog); break;
    case Answer::TabThenEscape:
        // Tab is pressed at most once, and Esc follows even if the focus never reached the exit
        // button within 10 s.
        if (focus() != exit) probe::PressKey(dialog, VK_TAB);
        probe::WaitUntil([&] { return focus() == exit; }, std::chrono::seconds(10));
        probe::PressKey(dialog, VK_ESCAPE);
        break;
    }
}

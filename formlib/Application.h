// The application object: COM, the title, the forms it owns, the message loop, the end request and
// the one dispatch point through which every event handler runs.
#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Forms.h"

namespace formlib {

class TApplication {
public:
    // The program makes exactly one, before any of its own modules start up.
    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;
    static TApplication& Current();

    // The application's own window, whose caption is the title that the taskbar button shows and
    // which owns every form and message box. It may come before Initialize, so that code running
    // before the application is initialised has an owner for its message boxes.
    void CreateHandle();
    // CoInitialize(nullptr) (not reported when it fails), and the window unless it exists already.
    void Initialize();
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title);
    HWND Handle() const { return handle_; }

    // Creates a form of class T into its global: the global refers to the form before the form's
    // creation handler runs. A definition error empties the global again and passes on; an exception
    // from the creation handler is shown (ShowException) and creation goes on. The first form is the
    // main form. T declares  static const char* DefinitionName();  and  static void Bind(TBinder&, T&).
    template <class T>
    void CreateForm(T*& global) {
        auto form = std::make_unique<T>();
        global = form.get();
        try {
            TBinder binder;
            T::Bind(binder, *form);
            form->BuildFromResource(T::DefinitionName(), binder);
        } catch (...) {
            global = nullptr;
            throw;
        }
        TForm* created = form.get();
        AdoptForm(std::move(form));
        RunCreateHandler(*created);
    }
    TForm* MainForm() const { return mainForm_; }

    // Shows the main form and dispatches messages until the application ends.
    void Run();
    // The end request: posts the quit message. The application is terminated once a message loop
    // (its own, a modal loop or ProcessMessages) takes it.
    void Terminate();
    bool Terminated() const { return terminated_; }
    bool EndPending() const { return endRequested_ || terminated_; }
    // Dispatches every pending message of the thread; a quit message marks the application terminated.
    void ProcessMessages();
    // Dispatches one message taken from the queue: a form's keyboard navigation first, then the
    // window's own handling. Every message loop of the library uses it.
    void DispatchOne(MSG& message);
    // A loop took the quit message: the application is terminated and the quit is posted again, so
    // that every enclosing loop (the system's modal loops among them) ends as well.
    void QuitTaken(int exitCode);

    // MessageBoxA with the application's window as owner.
    int MessageBox(const std::string& text, const std::string& caption, UINT flags);
    // An error box captioned with the title, error icon and OK, with the exception's message.
    void ShowException(const std::exception& error);
    // The one dispatch point: runs an event handler; an exception that escapes it is shown and the
    // program goes on.
    void HandleEvent(const std::function<void()>& handler);

    // Destroys the forms, the last created first, each running its destruction handler.
    void DestroyForms();
    // CoUninitialize, once, when Initialize's CoInitialize succeeded.
    void Finalize();

private:
    void AdoptForm(std::unique_ptr<TForm> form);
    void RunCreateHandler(TForm& form);

    std::string title_;
    HWND handle_ = nullptr;
    bool initialized_ = false;
    bool comInitialized_ = false;
    bool endRequested_ = false;
    bool terminated_ = false;
    TForm* mainForm_ = nullptr;
    std::vector<std::unique_ptr<TForm>> forms_;
};

// For an exception that escapes the entry routine: a task-modal error box captioned
// "Application Error" that names the exception and gives its message.
void ShowFatalException(const std::exception& error);

}  // namespace formlib

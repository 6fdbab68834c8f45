// TApplication: COM, the application window, the forms, the message loop and the dispatch point.
#include "Application.h"

#include <cxxabi.h>
#include <objbase.h>

#include <cstdlib>
#include <stdexcept>
#include <typeinfo>

namespace formlib {

namespace {

// Set by the constructor and cleared by the destructor; Current throws while it is null.
TApplication* currentApplication = nullptr;

const char kApplicationClass[] = "FormlibApplication";

// A close from the taskbar button closes the main form through HandleEvent, so an exception from
// it is shown. Returning 0 keeps DefWindowProcA from destroying the application window, and with
// no main form the close does nothing.
LRESULT CALLBACK ApplicationWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        TApplication& application = TApplication::Current();
        if (TForm* main = application.MainForm()) {
            application.HandleEvent([main] { main->Close(); });
        }
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// The class name of an exception, without its namespace.
std::string ExceptionClassName(const std::exception& error) {
    const char* mangled = typeid(error).name();
    int status = 0;
    // The result is freed below; free of a null pointer does nothing, which covers a failed
    // demangle.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : mangled;
    std::free(demangled);
    // Keeps only what follows the last "::", e.g. "std::runtime_error" becomes "runtime_error".
    size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace

TApplication::TApplication() {
    // A second object throws before it registers, so the first stays current.
    if (currentApplication != nullptr) throw std::logic_error("The application object exists already");
    currentApplication = this;
}

TApplication::~TApplication() {
    // The forms go first because the application window owns them, then that window, and COM last.
    DestroyForms();
    if (handle_ != nullptr) DestroyWindow(handle_);
    Finalize();
    currentApplication = nullptr;
}

TApplication& TApplication::Current() {
    if (currentApplication == nullptr) throw std::logic_error("No application object");
    return *currentApplication;
}

void TApplication::CreateHandle() {
    if (handle_ != nullptr) return;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    HICON icon = LoadIconA(instance, "MAINICON");
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ApplicationWndProc;
    wc.hInstance = instance;
    wc.hIcon = icon;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kApplicationClass;
    // A failed registration makes CreateWindowExA fail; handle_ then stays null and a later call
    // tries again.
    RegisterClassExA(&wc);
    // A window without area: only its taskbar button shows, with the title and the icon.
    handle_ = CreateWindowExA(0, kApplicationClass, title_.c_str(),
                              WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                              GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0,
                              nullptr, nullptr, instance, nullptr);
    if (handle_ != nullptr && icon != nullptr) {
        SendMessageA(handle_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        SendMessageA(handle_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }
}

void TApplication::Initialize() {
    // Repeated calls do nothing, so CoInitialize runs at most once, matching Finalize's single
    // CoUninitialize.
    if (initialized_) return;
    initialized_ = true;
    // S_FALSE (already initialised) also counts as success and still needs its CoUninitialize.
    comInitialized_ = SUCCEEDED(CoInitialize(nullptr));
    CreateHandle();
}

void TApplication::SetTitle(const std::string& title) {
    title_ = title;
    if (handle_ != nullptr) SetWindowTextA(handle_, title.c_str());
}

void TApplication::AdoptForm(std::unique_ptr<TForm> form) {
    // Only the first adopted form becomes the main form.
    if (mainForm_ == nullptr) mainForm_ = form.get();
    forms_.push_back(std::move(form));
}

void TApplication::RunCreateHandler(TForm& form) {
    if (form.OnCreate) HandleEvent([&form] { form.OnCreate(&form); });
    // Runs after the creation handler, so a form marked visible is shown with whatever state the
    // handler set.
    if (form.Visible()) form.SetVisible(true);
}

void TApplication::Run() {
    // Shows the taskbar button without taking activation from the forms.
    if (handle_ != nullptr) ShowWindow(handle_, SW_SHOWNOACTIVATE);
    if (mainForm_ != nullptr) HandleEvent([this] { mainForm_->Show(); });
    while (!terminated_) {
        MSG message{};
        BOOL result = GetMessageA(&message, nullptr, 0, 0);
        // GetMessageA returns 0 for WM_QUIT and -1 on error; both end the loop.
        if (result == 0 || result == -1) {
            terminated_ = true;
            break;
        }
        DispatchOne(message);
    }
}

void TApplication::Terminate() {
    // EndPending turns true at once, before any loop takes the quit, so message boxes shown
    // meanwhile return IDCANCEL.
    endRequested_ = true;
    PostQuitMessage(0);
}

void TApplication::QuitTaken(int exitCode) {
    terminated_ = true;
    PostQuitMessage(exitCode);
}

void TApplication::ProcessMessages() {
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        // The remaining queued messages stay in the queue; QuitTaken posts the quit again so that
        // Run's GetMessageA also ends.
        if (message.message == WM_QUIT) {
            QuitTaken(static_cast<int>(message.wParam));
            return;
        }
        DispatchOne(message);
    }
}

void TApplication::DispatchOne(MSG& message) {
    if (message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST && message.hwnd != nullptr) {
        TForm* form = TForm::FromWindow(message.hwnd);
        // A key that the form's navigation consumes is neither translated nor dispatched.
        if (form != nullptr && form->HandleDialogKey(message)) return;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
}

// While the end is pending the box closes at once with Cancel and the quit stays pending, as a
// box whose loop takes the quit does; Wine's boxes would wait, so the box is not shown at all.
int TApplication::MessageBox(const std::string& text, const std::string& caption, UINT flags) {
    if (EndPending()) return IDCANCEL;
    return ::MessageBoxA(handle_, text.c_str(), caption.c_str(), flags);
}

void TApplication::ShowException(const std::exception& error) {
    // Goes through MessageBox, so no error box appears while an end is pending.
    MessageBox(error.what(), title_, MB_ICONERROR | MB_OK);
}

void TApplication::HandleEvent(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        // A thrown value that is not a std::exception is still shown, as "Unknown exception".
        ShowException(std::runtime_error("Unknown exception"));
    }
}

void TApplication::DestroyForms() {
    while (!forms_.empty()) {
        TForm* form = forms_.back().get();
        // The destruction handler runs while the form still exists; pop_back then destroys it.
        if (form->OnDestroy) HandleEvent([form] { form->OnDestroy(form); });
        // Cleared so that MainForm never returns a destroyed form.
        if (form == mainForm_) mainForm_ = nullptr;
        forms_.pop_back();
    }
}

void TApplication::Finalize() {
    if (!comInitialized_) return;
    comInitialized_ = false;
    CoUninitialize();
}

void ShowFatalException(const std::exception& error) {
    // E.g. "Exception runtime_error.\n\n" followed by the message; with no owner window,
    // MB_TASKMODAL blocks the thread's top-level windows.
    std::string text = "Exception " + ExceptionClassName(error) + ".\n\n" + error.what();
    ::MessageBoxA(nullptr, text.c_str(), "Application Error", MB_ICONERROR | MB_OK | MB_TASKMODAL);
}

}  // namespace formlib

// TForm::ShowModal: the form's own message loop while the program's other windows take no input.
#include "Forms.h"

#include "Application.h"

namespace formlib {

namespace {

// Disables the thread's other enabled top-level windows and enables them again when it ends.
class TModalWindowsDisabler {
public:
    explicit TModalWindowsDisabler(HWND modal) : modal_(modal) {
        EnumThreadWindows(GetCurrentThreadId(), &TModalWindowsDisabler::Visit,
                          reinterpret_cast<LPARAM>(this));
        for (HWND window : disabled_) EnableWindow(window, FALSE);
    }
    ~TModalWindowsDisabler() {
        for (auto it = disabled_.rbegin(); it != disabled_.rend(); ++it) {
            if (IsWindow(*it)) EnableWindow(*it, TRUE);
        }
    }
    TModalWindowsDisabler(const TModalWindowsDisabler&) = delete;
    TModalWindowsDisabler& operator=(const TModalWindowsDisabler&) = delete;

private:
    static BOOL CALLBACK Visit(HWND window, LPARAM self) {
        auto* disabler = reinterpret_cast<TModalWindowsDisabler*>(self);
        if (window != disabler->modal_ && IsWindowEnabled(window)) disabler->disabled_.push_back(window);
        return TRUE;
    }
    HWND modal_;
    std::vector<HWND> disabled_;
};

}  // namespace

TModalResult TForm::ShowModal() {
    TApplication& application = TApplication::Current();
    if (application.EndPending()) return mrCancel;
    if (handle_ == nullptr) throw std::logic_error("Form " + Name() + " has no window");

    HWND previousActive = GetActiveWindow();
    bool madeTopmost = false;
    modalResult_ = mrNone;
    modal_ = true;
    {
        TModalWindowsDisabler disabler(handle_);
        // A modal form stays above the window it was opened from, also when that one is topmost.
        if (previousActive != nullptr && previousActive != handle_ &&
            (GetWindowLongPtrA(previousActive, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0 &&
            (GetWindowLongPtrA(handle_, GWL_EXSTYLE) & WS_EX_TOPMOST) == 0) {
            SetWindowPos(handle_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            madeTopmost = true;
        }
        application.HandleEvent([this] { Show(); });
        SetActiveWindow(handle_);
        while (modalResult_ == mrNone) {
            if (application.EndPending()) {
                modalResult_ = mrCancel;
                break;
            }
            MSG message{};
            BOOL result = GetMessageA(&message, nullptr, 0, 0);
            if (result == 0 || result == -1) {
                application.QuitTaken(static_cast<int>(message.wParam));
                modalResult_ = mrCancel;
                break;
            }
            application.DispatchOne(message);
        }
        // Give the activation back before hiding, so that it does not pass to another program.
        if (previousActive != nullptr && previousActive != handle_ && IsWindow(previousActive)) {
            EnableWindow(previousActive, TRUE);
        }
    }
    if (previousActive != nullptr && previousActive != handle_ && IsWindow(previousActive)) {
        SetActiveWindow(previousActive);
    }
    if (madeTopmost) {
        SetWindowPos(handle_, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    Hide();
    // As a dialog box, the next showing starts at the first tab stop, not where this one ended.
    activeControl_ = nullptr;
    modal_ = false;
    return modalResult_;
}

}  // namespace formlib

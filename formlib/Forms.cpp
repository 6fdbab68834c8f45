// TForm: the top-level window, its border and position, closing, showing and the shared GDI
// objects of its controls.
#include "Forms.h"

#include "Application.h"
#include "FormDefinition.h"
#include "StdCtrls.h"

#include <functional>

namespace formlib {

namespace {

const char kFormClass[] = "FormlibForm";

// Registers the class on the first call only; later calls find it through GetClassInfoExA and
// return the same name.
const char* FormWindowClass() {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof existing;
    if (!GetClassInfoExA(instance, kFormClass, &existing)) {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = instance;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hIcon = LoadIconA(instance, "MAINICON");
        wc.lpszClassName = kFormClass;
        RegisterClassExA(&wc);
    }
    return kFormClass;
}

// The names a definition may use for BorderStyle, read by ApplyProperty through IdentifierValue.
const TNamedValue<TBorderStyle> kBorderStyleNames[] = {
    {"bsNone", TBorderStyle::bsNone},
    {"bsSingle", TBorderStyle::bsSingle},
    {"bsDialog", TBorderStyle::bsDialog},
};

// BorderIcons names map to bits, which ApplyProperty ORs together.
const TNamedValue<unsigned> kBorderIconNames[] = {
    {"biSystemMenu", biSystemMenu},
    {"biMinimize", biMinimize},
    {"biMaximize", biMaximize},
};

const TNamedValue<TPosition> kPositionNames[] = {
    {"poDesigned", TPosition::poDesigned},
    {"poDefault", TPosition::poDefault},
    {"poScreenCenter", TPosition::poScreenCenter},
};

const TNamedValue<TFormStyle> kFormStyleNames[] = {
    {"fsNormal", TFormStyle::fsNormal},
    {"fsStayOnTop", TFormStyle::fsStayOnTop},
};

}  // namespace

// A form starts hidden, does not take its font from a parent, and is not itself a tab stop.
TForm::TForm() {
    visible_ = false;
    parentFont_ = false;
    tabStop_ = false;
}

TForm::~TForm() {
    // destroying_ is set before the window goes, so that Close skips OnCloseQuery while the form
    // is being destroyed.
    destroying_ = true;
    if (handle_ != nullptr) DestroyWindow(handle_);
}

// Minimize and maximize boxes apply only to bsSingle and only with biSystemMenu: bsSingle with
// biMinimize alone gets no minimize box.
DWORD TForm::WindowStyle() const {
    DWORD style = WS_CLIPCHILDREN;
    switch (BorderStyle) {
    case TBorderStyle::bsNone:
        return style | WS_POPUP;
    case TBorderStyle::bsDialog:
        style |= WS_OVERLAPPED | WS_CAPTION | DS_MODALFRAME;
        if ((BorderIcons & biSystemMenu) != 0) style |= WS_SYSMENU;
        return style;
    case TBorderStyle::bsSingle:
        style |= WS_OVERLAPPED | WS_CAPTION;
        if ((BorderIcons & biSystemMenu) != 0) {
            style |= WS_SYSMENU;
            if ((BorderIcons & biMinimize) != 0) style |= WS_MINIMIZEBOX;
            if ((BorderIcons & biMaximize) != 0) style |= WS_MAXIMIZEBOX;
        }
        return style;
    }
    return style;
}

DWORD TForm::WindowExStyle() const {
    DWORD exStyle = 0;
    if (BorderStyle == TBorderStyle::bsDialog) exStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
    if (FormStyle == TFormStyle::fsStayOnTop) exStyle |= WS_EX_TOPMOST;
    return exStyle;
}

// Reads the real client area once the window exists; before that it returns a pending ClientWidth,
// or, while that is -1, the outer width less the frame the styles would add.
int TForm::ClientWidth() const {
    if (handle_ != nullptr) {
        RECT client{};
        GetClientRect(handle_, &client);
        return client.right;
    }
    if (clientWidth_ >= 0) return clientWidth_;
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, WindowStyle(), FALSE, WindowExStyle());
    return width_ - (frame.right - frame.left);
}

int TForm::ClientHeight() const {
    if (handle_ != nullptr) {
        RECT client{};
        GetClientRect(handle_, &client);
        return client.bottom;
    }
    if (clientHeight_ >= 0) return clientHeight_;
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, WindowStyle(), FALSE, WindowExStyle());
    return height_ - (frame.bottom - frame.top);
}

// Before the window exists the size is only stored for CreateHandle; afterwards the outer size is
// worked out from the window's current styles and the position is kept.
void TForm::SetClientSize(int width, int height) {
    if (handle_ == nullptr) {
        clientWidth_ = width;
        clientHeight_ = height;
        return;
    }
    RECT frame{0, 0, width, height};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrA(handle_, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrA(handle_, GWL_EXSTYLE)));
    SetBounds(left_, top_, frame.right - frame.left, frame.bottom - frame.top);
}

bool TForm::ApplyProperty(const TDefProperty& property, TDefContext& context) {
    const std::string& name = property.name;
    if (name == "BorderStyle") {
        BorderStyle = IdentifierValue(kBorderStyleNames, property, context);
    } else if (name == "BorderIcons") {
        // An empty set "[]" gives 0, a form with no system menu and no boxes.
        unsigned icons = 0;
        for (const std::string& value : context.Identifiers(property)) {
            icons |= NamedValue(kBorderIconNames, value, property, context);
        }
        BorderIcons = icons;
    } else if (name == "Position") {
        Position = IdentifierValue(kPositionNames, property, context);
    } else if (name == "FormStyle") {
        FormStyle = IdentifierValue(kFormStyleNames, property, context);
    } else if (name == "ClientWidth") {
        // Stored as pending; CreateHandle turns it into the outer width.
        clientWidth_ = static_cast<int>(context.Integer(property));
    } else if (name == "ClientHeight") {
        clientHeight_ = static_cast<int>(context.Integer(property));
    } else if (name == "OnCreate") {
        OnCreate = context.NotifyHandler(property);
    } else if (name == "OnDestroy") {
        OnDestroy = context.NotifyHandler(property);
    } else if (name == "OnShow") {
        OnShow = context.NotifyHandler(property);
    } else if (name == "OnActivate") {
        OnActivate = context.NotifyHandler(property);
    } else if (name == "OnCloseQuery") {
        OnCloseQuery = context.CloseQueryHandler(property);
    } else {
        // A form is no stop of a focus cycle: no tab order and no focus events of its own.
        return TControl::ApplyProperty(property, context);
    }
    return true;
}

// Turns a pending client size into the outer size before creating the window.
void TForm::CreateHandle() {
    DWORD style = WindowStyle();
    DWORD exStyle = WindowExStyle();
    RECT frame{0, 0, clientWidth_, clientHeight_};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    // A size of -1 (unset) leaves width_ or height_ as defined.
    if (clientWidth_ >= 0) width_ = frame.right - frame.left;
    if (clientHeight_ >= 0) height_ = frame.bottom - frame.top;
    int x = left_;
    int y = top_;
    if (Position == TPosition::poScreenCenter) {
        // Centres the outer rectangle: on a 1024-pixel-wide screen a 300-pixel-wide form gets x =
        // 362.
        x = (TScreen::Width() - width_) / 2;
        y = (TScreen::Height() - height_) / 2;
    } else if (Position == TPosition::poDefault) {
        // CW_USEDEFAULT lets the system choose the position.
        x = CW_USEDEFAULT;
        y = CW_USEDEFAULT;
    }
    HWND owner = TApplication::Current().Handle();
    HWND handle = CreateWindowExA(exStyle, FormWindowClass(), caption_.c_str(), style, x, y, width_, height_,
                                  owner, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (handle == nullptr) throw std::runtime_error("Cannot create the window of form " + Name());
    ownClass_ = true;
    AttachHandle(handle);
    RECT rect{};
    GetWindowRect(handle, &rect);
    // The actual rectangle is read back because poDefault and the frame can differ from what was
    // asked for.
    left_ = rect.left;
    top_ = rect.top;
    width_ = rect.right - rect.left;
    height_ = rect.bottom - rect.top;
    // Clearing the pending sizes makes ClientWidth and ClientHeight read the window from now on.
    clientWidth_ = clientHeight_ = -1;
    // Runs after the real size is known, so aligned children fit the actual client area.
    AlignControls();
}

HFONT TForm::CachedFont(const TFont& font) {
    // Fonts with the same name, height and weight share one handle, under a key such as
    // "Arial|-12|b"; the handle stays in fonts_.
    std::string key = font.Name + "|" + std::to_string(font.Height) + (font.Bold ? "|b" : "|n");
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return static_cast<HFONT>(found->second.Get());
    HFONT created = CreateFontA(font.Height, 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                                DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                DEFAULT_PITCH | FF_DONTCARE, font.Name.c_str());
    fonts_.emplace(key, qv::TGdiObject(created));
    return created;
}

HBRUSH TForm::CachedBrush(TColor color) {
    // Colours flagged with clSystemColor use the system brush for the index in their low byte and
    // are not put in the cache.
    if ((color & clSystemColor) != 0) return GetSysColorBrush(static_cast<int>(color & 0xFF));
    COLORREF rgb = ColorToRGB(color);
    auto found = brushes_.find(rgb);
    if (found != brushes_.end()) return static_cast<HBRUSH>(found->second.Get());
    HBRUSH created = CreateSolidBrush(rgb);
    brushes_.emplace(rgb, qv::TGdiObject(created));
    return created;
}

// Before the window exists only the flag is stored.
void TForm::SetVisible(bool visible) {
    if (handle_ == nullptr) {
        visible_ = visible;
        return;
    }
    bool wasVisible = IsWindowVisible(handle_) != FALSE;
    visible_ = visible;
    if (visible && !wasVisible) {
        // Each owned windowed control is told first, then OnShow runs, and only then does the
        // window appear.
        for (const std::unique_ptr<TControl>& control : owned_)
            if (auto* windowed = dynamic_cast<TWinControl*>(control.get())) windowed->FormShowing();
        RunEvent(OnShow);
        // If the OnShow handler hid the form, the window is not shown.
        if (!visible_) return;  // the show handler hid it again
        ShowWindow(handle_, SW_SHOW);
        // Applied again on each showing so a stay-on-top form comes back above other topmost
        // windows.
        if (FormStyle == TFormStyle::fsStayOnTop) {
            SetWindowPos(handle_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
    } else if (!visible && wasVisible) {
        ShowWindow(handle_, SW_HIDE);
    }
}

void TForm::Close() {
    bool canClose = true;
    // The handler runs through HandleEvent; if it does not complete, the close is refused.
    if (OnCloseQuery && !Destroying()) {
        bool completed = false;
        TApplication::Current().HandleEvent([&] {
            OnCloseQuery(this, canClose);
            completed = true;
        });
        if (!completed) canClose = false;
    }
    if (!canClose) return;
    // A modal form ends its ShowModal loop with mrCancel, the main form ends the program, and any
    // other form is only hidden.
    if (modal_) {
        modalResult_ = mrCancel;
    } else if (TApplication::Current().MainForm() == this) {
        TApplication::Current().Terminate();
    } else {
        Hide();
    }
}

bool TForm::Active() const { return handle_ != nullptr && GetActiveWindow() == handle_; }

void TForm::FocusControl(TWinControl* control) {
    // activeControl_ changes only for a control that can take the focus, so RestoreFocus can
    // return to it later.
    if (control == nullptr || control == this || !control->CanFocus()) return;
    activeControl_ = control;
    // A form that is not the active window takes the focus itself first.
    if (::GetActiveWindow() != handle_) {
        ::SetForegroundWindow(handle_);
        ::SetActiveWindow(handle_);
    }
    ::SetFocus(control->Handle());
}

// Searches only the controls the form owns, in the order they were added; the first with that name
// wins.
TControl* TForm::FindControl(const std::string& name) const {
    for (const auto& control : owned_) {
        if (control->Name() == name) return control.get();
    }
    return nullptr;
}

// Puts the focus back where it was when the form was last active, or on its first tab stop.
void TForm::RestoreFocus() {
    // Falls back to the first stop when the remembered control can no longer take the focus.
    if (activeControl_ != nullptr && activeControl_->CanFocus()) {
        ::SetFocus(activeControl_->Handle());
        return;
    }
    std::vector<TWinControl*> stops = TabStops();
    if (!stops.empty()) {
        FocusControl(stops.front());
    } else {
        ::SetFocus(handle_);
    }
}

LRESULT TForm::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
        // Handled here instead of by the default procedure, which would destroy the window; Close
        // decides whether to hide, end the loop or end the program.
        Close();
        return 0;
    case WM_ACTIVATE: {
        LRESULT result = CallDefaultProc(message, wParam, lParam);
        // A non-zero high word means the form is minimized, so the focus is restored and
        // OnActivate run only for an activation while not minimized.
        if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0) {
            RestoreFocus();
            RunEvent(OnActivate);
        }
        return result;
    }
    default:
        return TWinControl::WndProc(message, wParam, lParam);
    }
}

TForm* TForm::FromWindow(HWND window) {
    if (window == nullptr) return nullptr;
    // Maps any window inside a form, such as a control, to the form at its root, or nullptr when
    // that root is no form.
    return dynamic_cast<TForm*>(FromHandle(GetAncestor(window, GA_ROOT)));
}

void TForm::AddOwnedControl(std::unique_ptr<TControl> control, TWinControl& parent) {
    // The parent only lists the control; the form keeps ownership in owned_.
    parent.AddControl(control.get());
    owned_.push_back(std::move(control));
}

namespace {

// Creates each windowed child before its own children, so a parent's window exists when its
// children's windows are made.
void CreateChildWindows(TWinControl& parent, const std::function<void(TWinControl&)>& create) {
    for (TControl* child : parent.Controls()) {
        if (auto* window = dynamic_cast<TWinControl*>(child)) {
            create(*window);
            CreateChildWindows(*window, create);
        }
    }
}

}  // namespace

void TForm::CreateWindows() {
    // The form's window comes first, as the windowed children are created inside it.
    CreateHandle();
    CreateChildWindows(*this, [](TWinControl& control) { control.CreateHandle(); });
}

// ---- TScreen ----

int TScreen::Width() { return GetSystemMetrics(SM_CXSCREEN); }
// The size of the primary screen, used to centre poScreenCenter forms.
int TScreen::Height() { return GetSystemMetrics(SM_CYSCREEN); }

}  // namespace formlib

// TControl, TWinControl and TGraphicControl: geometry, state, the window-procedure trampoline,
// colours, fonts and the decoding of WM_COMMAND and WM_NOTIFY.
#include "Controls.h"

#include "Application.h"
#include "FormDefinition.h"
#include "Forms.h"
#include "WideText.h"

#include <algorithm>

namespace formlib {

namespace {

// Connects the control objects to their Win32 windows and keeps each control's geometry,
// visibility, caption, font and colour, passing them on to the window once it exists. Each window
// stores its TWinControl under a window property, and its procedure is replaced by Trampoline.
// Trampoline finds the object and calls WndProc, where a parent decodes WM_COMMAND, WM_NOTIFY and
// WM_CTLCOLOR* for its children. Colour and font are inherited up the parent chain while
// parentColor_ or parentFont_ is set. Form definitions fill the fields through ApplyProperty
// before CreateControlWindow makes the window.
const char kSelfProperty[] = "FormlibControl";
const wchar_t kNameProperty[] = L"Name";

// The identifiers that the "Align" property may use in a form definition, read through
// IdentifierValue.
const TNamedValue<TAlign> kAlignNames[] = {
    {"alNone", TAlign::alNone},
    {"alClient", TAlign::alClient},
};

// The first font property of a control starts from the font it inherited so far.
TFont& OwnFont(TFont& font, bool& parentFont, const TFont& inherited) {
    // The copy happens once: after it, parentFont_ is false and further font properties change the
    // control's own font. For example, a control that gives only FontBold keeps its parent's name,
    // height and colour.
    if (parentFont) {
        font = inherited;
        parentFont = false;
    }
    return font;
}

}  // namespace

// ---- TControl ----

TControl::~TControl() = default;

TForm* TControl::ParentForm() const { return parent_ != nullptr ? parent_->ParentForm() : nullptr; }

void TControl::SetBounds(int left, int top, int width, int height) {
    // Refresh runs at the old and the new bounds, so a control whose Refresh invalidates its
    // rectangle clears where it was and draws where it is.
    bool showing = parent_ != nullptr && parent_->Handle() != nullptr && visible_;
    if (showing) Refresh();
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    if (showing) Refresh();
}

void TControl::SetVisible(bool visible) {
    // Returning early on an unchanged value avoids needless repaints of the parent's rectangle.
    if (visible_ == visible) return;
    visible_ = visible;
    if (parent_ != nullptr && parent_->Handle() != nullptr) {
        // The control has no window of its own here, so the rectangle it covers in the parent's
        // window is invalidated and erased.
        RECT rect{left_, top_, left_ + width_, top_ + height_};
        InvalidateRect(parent_->Handle(), &rect, TRUE);
    }
}

bool TControl::Showing() const {
    // Walks from the control up through every parent, so a hidden group box also hides every
    // control inside it.
    for (const TControl* control = this; control != nullptr; control = control->parent_) {
        if (!control->visible_) return false;
    }
    return true;
}

void TControl::SetEnabled(bool enabled) { enabled_ = enabled; }

void TControl::SetCaption(const std::string& caption) {
    caption_ = caption;
    Refresh();
}

void TControl::SetFont(const TFont& font) {
    font_ = font;
    parentFont_ = false;
    Refresh();
}

void TControl::SetColor(TColor color) {
    color_ = color;
    parentColor_ = false;
    Refresh();
}

void TControl::Refresh() {}

TColor TControl::BackgroundColor() const {
    if (parentColor_ && parent_ != nullptr) return parent_->BackgroundColor();
    return color_;
}

TFont TControl::EffectiveFont() const {
    if (parentFont_ && parent_ != nullptr) return parent_->EffectiveFont();
    return font_;
}

bool TControl::Destroying() const { return parent_ != nullptr && parent_->Destroying(); }

void TControl::RunEvent(const TNotifyEvent& event) {
    // No handler runs while this control or any parent is being destroyed, so no handler sees a
    // half-destroyed form.
    if (!event || Destroying()) return;
    TApplication::Current().HandleEvent([&] { event(this); });
}

// Fields are written directly, without Refresh, because the properties are applied before the
// window exists.
bool TControl::ApplyProperty(const TDefProperty& property, TDefContext& context) {
    const std::string& name = property.name;
    if (name == "Left") {
        left_ = static_cast<int>(context.Integer(property));
    } else if (name == "Top") {
        top_ = static_cast<int>(context.Integer(property));
    } else if (name == "Width") {
        width_ = static_cast<int>(context.Integer(property));
    } else if (name == "Height") {
        height_ = static_cast<int>(context.Integer(property));
    } else if (name == "Align") {
        align_ = IdentifierValue(kAlignNames, property, context);
    } else if (name == "Visible") {
        visible_ = context.Boolean(property);
    } else if (name == "Enabled") {
        enabled_ = context.Boolean(property);
    } else if (name == "Caption") {
        caption_ = context.String(property);
    } else if (name == "Color") {
        color_ = context.Color(property);
        parentColor_ = false;
    } else if (name == "FontName") {
        // EffectiveFont() is evaluated before OwnFont runs, while parentFont_ is still set, so it
        // yields the parent's font rather than the control's own.
        OwnFont(font_, parentFont_, EffectiveFont()).Name = context.String(property);
    } else if (name == "FontHeight") {
        OwnFont(font_, parentFont_, EffectiveFont()).Height = static_cast<int>(context.Integer(property));
    } else if (name == "FontBold") {
        OwnFont(font_, parentFont_, EffectiveFont()).Bold = context.Boolean(property);
    } else if (name == "FontColor") {
        OwnFont(font_, parentFont_, EffectiveFont()).Color = context.Color(property);
    } else if (name == "Tag") {
        Tag = static_cast<std::intptr_t>(context.Integer(property));
    } else {
        return false;
    }
    return true;
}

// ---- TWinControl ----

bool TWinControl::ApplyProperty(const TDefProperty& property, TDefContext& context) {
    // Handles the properties that only windowed controls have and passes every other name on to
    // TControl.
    if (property.name == "TabOrder") {
        tabOrder_ = static_cast<int>(context.Integer(property));
    } else if (property.name == "OnEnter") {
        OnEnter = context.NotifyHandler(property);
    } else if (property.name == "OnExit") {
        OnExit = context.NotifyHandler(property);
    } else {
        return TControl::ApplyProperty(property, context);
    }
    return true;
}

TWinControl::~TWinControl() {
    // Set before DestroyWindow so that focus and other messages sent during destruction run no
    // OnEnter or OnExit handler.
    destroying_ = true;
    if (handle_ != nullptr) DestroyWindow(handle_);
}

bool TWinControl::Destroying() const { return destroying_ || TControl::Destroying(); }

void TWinControl::SetTabOrder(int order) { tabOrder_ = order; }

bool TWinControl::CanFocus() const {
    // Unlike Showing, this also requires every control up the chain to be enabled, and it needs a
    // window.
    for (const TControl* control = this; control != nullptr; control = control->parent_) {
        if (!control->visible_ || !control->enabled_) return false;
    }
    return handle_ != nullptr;
}

bool TWinControl::TakesInput() const {
    // The window-level check also sees state set outside these objects, such as a form disabled
    // while a modal window is open above it.
    if (!CanFocus() || !IsWindowVisible(handle_)) return false;
    const HWND form = GetAncestor(handle_, GA_ROOT);
    // Climbs real parent windows and stops at the form's root window, so windows above the form do
    // not count.
    for (HWND window = handle_; window != nullptr; window = GetAncestor(window, GA_PARENT)) {
        if (!IsWindowEnabled(window)) return false;
        if (window == form) break;
    }
    return true;
}

void TWinControl::SetFocus() {
    TForm* form = ParentForm();
    // Inside a form, focusing goes through the form; a form itself, or a control without a form,
    // focuses its window directly.
    if (form != nullptr && form != this) {
        form->FocusControl(this);
    } else if (handle_ != nullptr) {
        ::SetFocus(handle_);
    }
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    if (handle_ != nullptr) MoveWindow(handle_, left, top, width, height, TRUE);
}

void TWinControl::SetVisible(bool visible) {
    visible_ = visible;
    // SW_SHOWNA shows the window without activating it.
    if (handle_ != nullptr) ShowWindow(handle_, visible ? SW_SHOWNA : SW_HIDE);
}

void TWinControl::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (handle_ != nullptr) EnableWindow(handle_, enabled ? TRUE : FALSE);
}

void TWinControl::SetCaption(const std::string& caption) {
    caption_ = caption;
    if (handle_ != nullptr) SetWindowTextA(handle_, caption.c_str());
}

std::string TWinControl::Caption() const {
    // Before the window exists the stored caption is the text; afterwards the window's own text
    // is, since the user may have edited it.
    if (handle_ == nullptr) return caption_;
    int length = GetWindowTextLengthA(handle_);
    // One extra byte for the terminator. For "Save", the length is 4, the buffer is 5, copied is 4
    // and the string is resized to 4.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    int copied = GetWindowTextA(handle_, text.data(), length + 1);
    text.resize(static_cast<size_t>(std::max(copied, 0)));
    return text;
}

void TWinControl::SetFont(const TFont& font) {
    font_ = font;
    parentFont_ = false;
    ApplyFontToWindow();
}

void TWinControl::ApplyFontToWindow() {
    if (handle_ == nullptr) return;
    SendMessageA(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()), TRUE);
    for (TControl* child : controls_) {
        auto* window = dynamic_cast<TWinControl*>(child);
        // Only children that still inherit their font get the new one; each of them recurses into
        // its own children in the same way.
        if (window != nullptr && window->parentFont_) window->ApplyFontToWindow();
    }
    InvalidateRect(handle_, nullptr, TRUE);
}

void TWinControl::SetColor(TColor color) {
    color_ = color;
    parentColor_ = false;
    if (handle_ != nullptr) InvalidateRect(handle_, nullptr, TRUE);
}

void TWinControl::Refresh() {
    if (handle_ == nullptr) return;
    InvalidateRect(handle_, nullptr, TRUE);
    UpdateWindow(handle_);
}

// The parent's DC is shared, so each child gets its own saved state that is restored after it
// paints.
void TWinControl::PaintGraphicControls(HDC dc) {
    for (TControl* child : controls_) {
        auto* graphic = dynamic_cast<TGraphicControl*>(child);
        if (graphic == nullptr || !graphic->Visible()) continue;
        int saved = SaveDC(dc);
        // Example: an image at (10,20) of size 32x32 is clipped to (10,20)-(42,52), and its origin
        // is moved so that Paint's (0,0) lands at (10,20).
        IntersectClipRect(dc, graphic->Left(), graphic->Top(), graphic->Left() + graphic->Width(),
                          graphic->Top() + graphic->Height());
        OffsetViewportOrgEx(dc, graphic->Left(), graphic->Top(), nullptr);
        graphic->Paint(dc);
        RestoreDC(dc, saved);
    }
}

void TWinControl::AddControl(TControl* child) {
    child->parent_ = this;
    controls_.push_back(child);
}

void TWinControl::AttachHandle(HWND handle) {
    handle_ = handle;
    // FromHandle reads this property to map the window back to the object.
    SetPropA(handle, kSelfProperty, this);
    if (!Name().empty()) {
        ATOM atom = GlobalAddAtomW(qv::Widened(Name()).c_str());
        // The atom stays valid until DetachHandle deletes it; if adding it fails, no "Name"
        // property is set.
        if (atom != 0) SetPropW(handle, kNameProperty, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(atom)));
    }
    // Subclasses the window and keeps the previous procedure, which CallDefaultProc and the final
    // WM_NCDESTROY use.
    defaultProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TWinControl::Trampoline)));
}

// Runs on WM_NCDESTROY: the window no longer reaches this object.
void TWinControl::DetachHandle() {
    HWND handle = handle_;
    // Restores the original procedure first, so no later message for this handle reaches
    // Trampoline.
    SetWindowLongPtrA(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(defaultProc_));
    RemovePropA(handle, kSelfProperty);
    // RemovePropW returns the stored atom, or 0 when the window never got a name, so only an added
    // atom is deleted.
    auto atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(RemovePropW(handle, kNameProperty)));
    if (atom != 0) GlobalDeleteAtom(atom);
    handle_ = nullptr;
}

TWinControl* TWinControl::FromHandle(HWND window) {
    if (window == nullptr) return nullptr;
    return static_cast<TWinControl*>(GetPropA(window, kSelfProperty));
}

// Registers the class once per process; later calls find it through GetClassInfoExA and only
// return the name.
const char* TWinControl::OwnWindowClass() {
    static const char kClassName[] = "FormlibControl";
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof existing;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    if (!GetClassInfoExA(instance, kClassName, &existing)) {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.style = CS_DBLCLKS;
        // The class procedure stays DefWindowProcA until AttachHandle subclasses each window to
        // Trampoline, and it has no background brush because WndProc erases with the control's
        // colour.
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = instance;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = kClassName;
        RegisterClassExA(&wc);
    }
    return kClassName;
}

HWND TWinControl::CreateControlWindow(const char* className, DWORD style, DWORD exStyle) {
    if (parent_ == nullptr || parent_->handle_ == nullptr) {
        throw std::logic_error("Control " + Name() + " has no parent window");
    }
    // A client-aligned control takes its bounds from the parent's align area, ignoring any bounds
    // the definition gave.
    if (align_ == TAlign::alClient) {
        RECT area = parent_->AlignArea();
        left_ = area.left;
        top_ = area.top;
        width_ = area.right - area.left;
        height_ = area.bottom - area.top;
    }
    style |= WS_CHILD | WS_CLIPSIBLINGS;
    if (visible_) style |= WS_VISIBLE;
    if (!enabled_) style |= WS_DISABLED;
    if (tabStop_) style |= WS_TABSTOP;
    // The font is resolved now so that font_ matches what the window gets.
    if (parentFont_) font_ = EffectiveFont();
    // Each window created here gets the next control ID, counting from 100 across the whole
    // process.
    static int nextId = 100;
    HWND handle = CreateWindowExA(exStyle, className, caption_.c_str(), style, left_, top_, width_, height_,
                                  parent_->handle_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextId++)),
                                  GetModuleHandleA(nullptr), nullptr);
    if (handle == nullptr) {
        throw std::runtime_error("Cannot create the window of control " + Name());
    }
    // Compared case-insensitively, as window class names are; ownClass_ decides whether WndProc
    // erases, paints and answers WM_GETFONT itself.
    ownClass_ = lstrcmpiA(className, OwnWindowClass()) == 0;
    AttachHandle(handle);
    SendMessageA(handle, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()), FALSE);
    return handle;
}

HFONT TWinControl::FontHandle() const {
    TForm* form = ParentForm();
    if (form == nullptr) return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    return form->CachedFont(parentFont_ ? EffectiveFont() : font_);
}

HBRUSH TWinControl::BrushFor(TColor color) const {
    TForm* form = ParentForm();
    if (form == nullptr || (color & clSystemColor) != 0) {
        // For a system colour, the low byte is the index passed to GetSysColorBrush; without a
        // form, a plain colour falls back to the button-face brush.
        int index = (color & clSystemColor) != 0 ? static_cast<int>(color & 0xFF) : COLOR_BTNFACE;
        return GetSysColorBrush(index);
    }
    return form->CachedBrush(color);
}

LRESULT TWinControl::ControlColor(HDC dc) {
    TColor background = BackgroundColor();
    SetTextColor(dc, ColorToRGB(EffectiveFont().Color));
    SetBkColor(dc, ColorToRGB(background));
    return reinterpret_cast<LRESULT>(BrushFor(background));
}

RECT TWinControl::AlignArea() const {
    RECT client{};
    if (handle_ != nullptr) GetClientRect(handle_, &client);
    return client;
}

// Only alClient children are laid out, and each one fills the whole align area; other children
// keep their bounds.
void TWinControl::AlignControls() {
    if (handle_ == nullptr) return;
    RECT area = AlignArea();
    for (TControl* child : controls_) {
        if (child->align_ == TAlign::alClient) {
            child->SetBounds(area.left, area.top, area.right - area.left, area.bottom - area.top);
        }
    }
}

LRESULT TWinControl::CallDefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcA(defaultProc_, handle_, message, wParam, lParam);
}

void TWinControl::PaintOwnWindow() {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(handle_, &ps);
    PaintGraphicControls(dc);
    PaintWindow(dc);
    EndPaint(handle_, &ps);
}

LRESULT TWinControl::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        // A WM_COMMAND with lParam 0 comes from a menu or accelerator and is left to the default
        // procedure.
        if (lParam != 0) {
            TWinControl* child = FromHandle(reinterpret_cast<HWND>(lParam));
            if (child != nullptr && child != this) {
                // The child != this check keeps a window from dispatching its own messages back to
                // itself.
                child->HandleCommand(HIWORD(wParam));
                return 0;
            }
        }
        break;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        // A null header or a sender outside the library falls through to the default procedure.
        TWinControl* child = header != nullptr ? FromHandle(header->hwndFrom) : nullptr;
        if (child != nullptr && child != this) return child->HandleNotify(header);
        break;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX: {
        TWinControl* child = FromHandle(reinterpret_cast<HWND>(lParam));
        if (child != nullptr && child != this) return child->ControlColor(reinterpret_cast<HDC>(wParam));
        break;
    }
    case WM_ERASEBKGND:
        // Windows of system classes erase themselves; own-class windows fill their client area
        // with the background colour and return 1 to report the erase as done.
        if (ownClass_) {
            RECT client{};
            GetClientRect(handle_, &client);
            FillRect(reinterpret_cast<HDC>(wParam), &client, BrushFor(BackgroundColor()));
            return 1;
        }
        break;
    case WM_GETFONT:
        // A system control answers this itself; so that tests and drivers can measure with it too.
        if (ownClass_) return reinterpret_cast<LRESULT>(FontHandle());
        break;
    case WM_PAINT:
        if (ownClass_) {
            PaintOwnWindow();
            return 0;
        }
        break;
    case WM_SIZE: {
        // The default procedure runs first; then the stored size is taken from the window's outer
        // rectangle, and the aligned children are laid out again.
        LRESULT result = CallDefaultProc(message, wParam, lParam);
        RECT rect{};
        GetWindowRect(handle_, &rect);
        width_ = rect.right - rect.left;
        height_ = rect.bottom - rect.top;
        AlignControls();
        return result;
    }
    case WM_SETFOCUS: {
        LRESULT result = CallDefaultProc(message, wParam, lParam);
        TForm* form = ParentForm();
        // Records the focused control on its form before OnEnter runs.
        if (form != nullptr && form != this) form->activeControl_ = this;
        RunEvent(OnEnter);
        return result;
    }
    case WM_KILLFOCUS: {
        LRESULT result = CallDefaultProc(message, wParam, lParam);
        RunEvent(OnExit);
        return result;
    }
    default:
        break;
    }
    return CallDefaultProc(message, wParam, lParam);
}

// Every window of the library: finds the object, lets it handle the message, and keeps any
// exception from unwinding through the system's frames.
LRESULT CALLBACK TWinControl::Trampoline(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // A window without the property, such as one not yet attached or already detached, goes to
    // DefWindowProcA.
    TWinControl* self = FromHandle(hwnd);
    if (self == nullptr) return DefWindowProcA(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // The original procedure is saved before DetachHandle, which restores it and removes the
        // properties; then the last message is passed to it.
        WNDPROC proc = self->defaultProc_;
        self->DetachHandle();
        return CallWindowProcA(proc, hwnd, message, wParam, lParam);
    }
    try {
        return self->WndProc(message, wParam, lParam);
    } catch (const std::exception& error) {
        TApplication::Current().ShowException(error);
    } catch (...) {
        TApplication::Current().ShowException(std::runtime_error("Unknown exception"));
    }
    return 0;
}

// ---- TGraphicControl ----

void TGraphicControl::Refresh() {
    // A graphic control has no window; it invalidates its rectangle in the parent and repaints the
    // parent right away.
    if (parent_ == nullptr || parent_->Handle() == nullptr) return;
    RECT rect{left_, top_, left_ + width_, top_ + height_};
    InvalidateRect(parent_->Handle(), &rect, TRUE);
    UpdateWindow(parent_->Handle());
}

}  // namespace formlib

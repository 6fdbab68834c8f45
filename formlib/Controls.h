// The object hierarchy: TObject, TComponent (name, tag), TControl (geometry, visibility,
// caption, font, colour), TWinControl (a window of its own: focus, tab order) and TGraphicControl
// (drawn by its parent, such as an image or, here, nothing else).
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Font.h"
#include "Types.h"

namespace formlib {

class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

class TWinControl;
class TForm;
struct TDefProperty;
class TDefContext;

class TComponent : public TObject {
public:
    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    // The general-purpose value that every component carries; wide enough for an address.
    std::intptr_t Tag = 0;

private:
    std::string name_;
};

class TControl : public TComponent {
public:
    ~TControl() override;

    TWinControl* Parent() const { return parent_; }
    // The form that (directly or indirectly) contains this control, or the form itself.
    virtual TForm* ParentForm() const;

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int value) { SetBounds(value, top_, width_, height_); }
    void SetTop(int value) { SetBounds(left_, value, width_, height_); }
    virtual void SetBounds(int left, int top, int width, int height);

    TAlign Align() const { return align_; }

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible itself and every parent up to the form visible too.
    bool Showing() const;

    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled);

    virtual std::string Caption() const { return caption_; }
    virtual void SetCaption(const std::string& caption);

    const TFont& Font() const { return font_; }
    virtual void SetFont(const TFont& font);
    TColor Color() const { return color_; }
    virtual void SetColor(TColor color);

    // Redraws the control now.
    virtual void Refresh();

    // Applies one property of the form definition before the window exists; returns false for a
    // property that this kind of control does not have. Each kind handles its own properties and
    // passes the rest to its base class.
    virtual bool ApplyProperty(const TDefProperty& property, TDefContext& context);

protected:
    friend class TWinControl;
    friend class TFormBuilder;
    // The colour the control's background shows: its parent's while parentColor_ is set.
    TColor BackgroundColor() const;
    // The font the control shows: its parent's while parentFont_ is set.
    TFont EffectiveFont() const;
    // Runs an event handler through the application's one dispatch point; nothing while the form
    // is being destroyed.
    void RunEvent(const TNotifyEvent& event);
    // The control's window, or one of its parents' windows, is being destroyed.
    virtual bool Destroying() const;

    TWinControl* parent_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    TAlign align_ = TAlign::alNone;
    bool visible_ = true;
    bool enabled_ = true;
    std::string caption_;
    TFont font_;
    TColor color_ = clBtnFace;
    bool parentColor_ = false;  // labels, radio buttons and group boxes show their parent's colour
    bool parentFont_ = true;    // until the definition gives a font property of its own
};

// A control with a window of its own. Its window carries the property "Name" (a global atom of the
// control's name), so that tests and UI drivers find it by the names the forms use.
class TWinControl : public TControl {
public:
    ~TWinControl() override;

    HWND Handle() const { return handle_; }
    const std::vector<TControl*>& Controls() const { return controls_; }

    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int order);

    bool CanFocus() const;  // showing and enabled, and so is every parent
    // Takes clicks and keys: it can take the focus, and its window and every window above it up to
    // the form's are visible and enabled (not while a modal form or dialog is open above its form).
    bool TakesInput() const;
    virtual void SetFocus();

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

    void SetBounds(int left, int top, int width, int height) override;
    void SetVisible(bool visible) override;
    void SetEnabled(bool enabled) override;
    void SetCaption(const std::string& caption) override;
    void SetFont(const TFont& font) override;
    void SetColor(TColor color) override;
    void Refresh() override;
    std::string Caption() const override;  // the window's text once it exists
    bool ApplyProperty(const TDefProperty& property, TDefContext& context) override;

protected:
    friend class TFormBuilder;
    friend class TControl;
    friend class TForm;
    bool Destroying() const override;
    // Creates the window once the control's parent has one; the builder calls it in definition order.
    virtual void CreateHandle() = 0;
    // Messages that reach the window; the default passes them on to the window's own procedure.
    virtual LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam);
    // WM_COMMAND and WM_NOTIFY are decoded once, by the parent, and passed to the child they concern.
    virtual void HandleCommand(WORD notifyCode) { (void)notifyCode; }
    virtual LRESULT HandleNotify(NMHDR* header) {
        (void)header;
        return 0;
    }
    // The control's form is about to show: work that only a control in sight needs can wait till then.
    virtual void FormShowing() {}
    // Paints graphic children (such as images) in definition order on the window's background.
    void PaintGraphicControls(HDC dc);

    void AttachHandle(HWND handle);  // subclasses the window and stores the "Name" property
    void AddControl(TControl* child);

    // Creates the control's window as a child of its parent's window at the control's bounds, with
    // WS_CHILD, WS_VISIBLE, WS_DISABLED and WS_TABSTOP as the control's state says, attaches it and
    // gives it the control's font. The class may be a system class or OwnWindowClass().
    HWND CreateControlWindow(const char* className, DWORD style, DWORD exStyle = 0);
    // A plain window class of the library (double clicks, no background brush, arrow cursor). Its
    // windows erase with the control's background, then draw graphic children and PaintWindow.
    static const char* OwnWindowClass();
    // Draws what an own-class window shows above its background and graphic children.
    virtual void PaintWindow(HDC dc) { (void)dc; }
    // The control object of a window of this library, or nullptr.
    static TWinControl* FromHandle(HWND window);
    LRESULT CallDefaultProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Answers WM_CTLCOLOR* for this control: its font colour on its background colour.
    virtual LRESULT ControlColor(HDC dc);
    HFONT FontHandle() const;
    HBRUSH BrushFor(TColor color) const;
    // Lays out the children aligned to the client area.
    void AlignControls();
    // The part of the client area that aligned children fill.
    virtual RECT AlignArea() const;
    void ApplyFontToWindow();

    HWND handle_ = nullptr;
    WNDPROC defaultProc_ = nullptr;
    int tabOrder_ = 0;
    bool tabStop_ = true;      // in Tab's focus cycle (no form, label, panel, group box, sheet or gauge)
    bool ownClass_ = false;    // the window is of OwnWindowClass() or another class of the library
    bool destroying_ = false;  // set while the window is being destroyed: no events run
    std::vector<TControl*> controls_;  // owned by the form; in definition order

private:
    static LRESULT CALLBACK Trampoline(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void DetachHandle();
    void PaintOwnWindow();
};

// A control without a window, drawn by its parent in definition order.
class TGraphicControl : public TControl {
public:
    // Draws the control with its own top-left corner as the origin; dc is the parent's, clipped to
    // the control's rectangle.
    virtual void Paint(HDC dc) = 0;
    void Refresh() override;  // invalidates its rectangle in the parent
};

}  // namespace formlib

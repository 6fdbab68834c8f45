// Forms, built from their form definitions, and the binding table by which a form class names its
// control fields and event handlers.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Controls.h"
#include "GdiHandles.h"

namespace formlib {

class TForm;
class TButton;

// What a form class exposes to its definition: control fields and handlers, by name. Each form class
// declares  static void Bind(formlib::TBinder& b, TMyForm& f);  and lists every field and handler.
class TBinder {
public:
    template <class T>
    void Field(const std::string& name, T*& field) {
        fields_[name] = [&field](TControl* control) {
            T* typed = dynamic_cast<T*>(control);
            if (typed == nullptr) return false;
            field = typed;
            return true;
        };
    }
    template <class F>
    void Event(const std::string& name, F& form, void (F::*handler)(TObject*)) {
        notify_[name] = [&form, handler](TObject* sender) { (form.*handler)(sender); };
    }
    template <class F>
    void CloseQuery(const std::string& name, F& form, void (F::*handler)(TObject*, bool&)) {
        closeQuery_[name] = [&form, handler](TObject* sender, bool& canClose) {
            (form.*handler)(sender, canClose);
        };
    }

    // Used by the form builder.
    bool BindField(const std::string& name, TControl* control) const;  // false: unknown or wrong kind
    bool HasField(const std::string& name) const { return fields_.count(name) != 0; }
    std::vector<std::string> FieldNames() const;
    const TNotifyEvent* FindNotify(const std::string& name) const;
    const TCloseQueryEvent* FindCloseQuery(const std::string& name) const;

private:
    std::map<std::string, std::function<bool(TControl*)>> fields_;
    std::map<std::string, TNotifyEvent> notify_;
    std::map<std::string, TCloseQueryEvent> closeQuery_;
};

class TForm : public TWinControl {
public:
    TForm();
    ~TForm() override;

    TBorderStyle BorderStyle = TBorderStyle::bsSingle;
    unsigned BorderIcons = biSystemMenu | biMinimize | biMaximize;
    TPosition Position = TPosition::poDesigned;
    TFormStyle FormStyle = TFormStyle::fsNormal;

    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientSize(int width, int height);

    // Close: runs OnCloseQuery (CanClose arrives True). When it may close: a modal form ends its
    // modal loop with mrCancel; the application's main form requests the end of the application and
    // stays on the screen; any other form hides.
    void Close();
    // Shows the form modally (the program's other windows take no input) and returns its modal
    // result. While the end of the application is pending, or when it becomes pending, the loop ends
    // at once with mrCancel. Each showing starts with the focus on the first tab stop (or the control
    // that the code made active before the showing).
    TModalResult ShowModal();
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult result) { modalResult_ = result; }
    bool Modal() const { return modal_; }

    bool Active() const;  // the form is the active window
    TWinControl* ActiveControl() const { return activeControl_; }
    // Makes the control the active control and gives it the keyboard focus; the form takes the
    // focus itself when it is not the active window.
    void FocusControl(TWinControl* control);

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnActivate;
    TCloseQueryEvent OnCloseQuery;

    // Builds the form from the definition text (or the RCDATA resource of that name), creating its
    // controls, binding fields and events. Throws EFormDefinitionError naming the form and the line.
    void BuildFromText(const std::string& definition, const TBinder& binder);
    void BuildFromResource(const std::string& resourceName, const TBinder& binder);

    // Finds a control of this form by name, or nullptr.
    TControl* FindControl(const std::string& name) const;
    // The form that a window belongs to (the form's own window or a control's), or nullptr.
    static TForm* FromWindow(HWND window);

    TForm* ParentForm() const override { return const_cast<TForm*>(this); }
    void SetVisible(bool visible) override;
    bool ApplyProperty(const TDefProperty& property, TDefContext& context) override;

    // Keyboard navigation of a key message meant for this form or one of its controls: Tab and
    // Shift+Tab, Enter, Esc and Alt with an accelerator letter. True when the message was handled.
    bool HandleDialogKey(const MSG& message);

protected:
    void CreateHandle() override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The window's style and extended style from the border style, border icons and form style.
    virtual DWORD WindowStyle() const;
    virtual DWORD WindowExStyle() const;
    // For forms made in code: the form owns the control, which joins the parent's controls.
    void AddOwnedControl(std::unique_ptr<TControl> control, TWinControl& parent);
    // Creates the form's window, then its controls' windows in order, parents first.
    void CreateWindows();
    // The control that gets the focus when the form is next activated.
    void SetActiveControl(TWinControl* control) { activeControl_ = control; }

private:
    friend class TFormBuilder;
    friend class TWinControl;
    friend class TApplication;
    HFONT CachedFont(const TFont& font);
    HBRUSH CachedBrush(TColor color);
    // The controls that Tab visits, in order: tab order within each parent, parents' order first.
    std::vector<TWinControl*> TabStops() const;
    void SelectNext(bool forward);
    TButton* FindButton(bool isDefault) const;
    bool HandleAccelerator(char letter);
    void RestoreFocus();

    std::vector<std::unique_ptr<TControl>> owned_;  // every control of the form, in definition order
    TWinControl* activeControl_ = nullptr;
    TModalResult modalResult_ = mrNone;
    bool modal_ = false;
    int clientWidth_ = -1, clientHeight_ = -1;     // from the definition, until the window exists
    std::map<std::string, qv::TGdiObject> fonts_;  // one font per distinct face, height, weight
    std::map<COLORREF, qv::TGdiObject> brushes_;
};

// The primary display.
struct TScreen {
    static int Width();
    static int Height();
};

}  // namespace formlib

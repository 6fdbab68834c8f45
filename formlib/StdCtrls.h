// Standard controls: button, label, edit, memo, group box, radio button and check list box.
#pragma once

#include <string>
#include <vector>

#include "Controls.h"
#include "OwnerDrawListBox.h"

namespace formlib {

class TButton : public TWinControl {
public:
    bool Default = false;               // Enter presses it
    bool Cancel = false;                // Esc presses it
    TModalResult ModalResult = mrNone;  // a click sets the form's modal result
    TNotifyEvent OnClick;
    // Presses the button as a click would: the modal result, then OnClick. A click that reaches the
    // window while the button takes no input (hidden or disabled, or so is a window above it) does not.
    void Click();
    bool ApplyProperty(const TDefProperty& property, TDefContext& context) override;

protected:
    void CreateHandle() override;
    void HandleCommand(WORD notifyCode) override;
};

// A static text with a window of its own (so that another process can read it by name). Its
// background is its parent's, so it sits on panels and sheets without a box of its own.
class TLabel : public TWinControl {
public:
    bool WordWrap = false;
    bool AutoSize = false;
    TAlignment Alignment = TAlignment::taLeftJustify;
    bool ShowAccelChar = true;            // false: an ampersand is shown as itself
    TWinControl* FocusControl = nullptr;  // Alt with the accelerator letter focuses it

    TLabel();
    void SetCaption(const std::string& caption) override;
    bool ApplyProperty(const TDefProperty& property, TDefContext& context) override;

protected:
    void CreateHandle() override;

private:
    void FitToText();
};

// A one-line edit. Setting its text runs OnChange exactly when the text changes.
class TEdit : public TWinControl {
public:
    std::string Text() const;
    void SetText(const std::string& text);
    TNotifyEvent OnChange;

    TEdit();
    bool ApplyProperty(const TDefProperty& property, TDefContext& context) override;

protected:
    void CreateHandle() override;
    void HandleCommand(WORD notifyCode) override;

private:
    std::string lastText_;
};

class TMemo : public TWinControl {
public:
    bool ReadOnly = false;
    bool WordWrap = true;
    TScrollStyle ScrollBars = TScrollStyle::ssNone;

    std::vector<std::string> Lines() const;
    void ClearLines();
    void AddLine(const std::string& line);
    // Replaces the lines with those of an 8-bit text file (CR LF, LF or CR ends a line).
    // Throws EInOutError when the file cannot be opened or read.
    void LoadFromFile(const std::string& path);
    // The whole text as the control holds it, lines joined by CR LF.
    std::string Text() const;

    TMemo();
    bool ApplyProperty(const TDefProperty& property, TDefContext& context) override;

protected:
    void CreateHandle() override;
    // Enter inserts a line where the memo can be edited; Tab and Esc are the form's.
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void SetLines(std::vector<std::string> lines);
    std::vector<std::string> lines_;  // as last set from code
    std::string linesText_;           // the window text that lines_ gave
};

class TGroupBox : public TWinControl {
public:
    TGroupBox();

protected:
    void CreateHandle() override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class TRadioButton : public TWinControl {
public:
    bool Checked() const;
    // Checking clears the other radio buttons of the same parent.
    void SetChecked(bool checked);
    TNotifyEvent OnClick;

    TRadioButton();
    bool ApplyProperty(const TDefProperty& property, TDefContext& context) override;

protected:
    void CreateHandle() override;
    void HandleCommand(WORD notifyCode) override;

private:
    bool checked_ = false;
};

// A list of lines with a tick box each. OnClick follows a mouse click on a line or its box (after
// the box toggled) and a change of the selected line by the keyboard; OnEnter follows the focus;
// OnClickCheck alone follows a tick toggled with the space bar. Each line keeps its text and, in its
// item data, its tick (0 or 1), so that another process can read both.
class TCheckListBox : public TOwnerDrawListBox {
public:
    int Count() const;
    void Clear();
    void Add(const std::string& text);
    std::string Item(int index) const;
    bool Checked(int index) const;
    void SetChecked(int index, bool checked);
    int ItemIndex() const;  // -1 when no line is selected
    void SetItemIndex(int index);

    TNotifyEvent OnClick;
    TNotifyEvent OnClickCheck;

    bool ApplyProperty(const TDefProperty& property, TDefContext& context) override;

protected:
    void HandleCommand(WORD notifyCode) override;
    bool ListMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void DrawLine(HDC dc, const RECT& line, int index, bool selected) const override;

private:
    void InvalidateLine(int index) const;
    void ToggleLine(int index);
    LRESULT MouseDown(UINT message, WPARAM wParam, LPARAM lParam);
    void FireClick();

    // A mouse click being handled, from the press through the release: its selection changes are
    // no keyboard's. The release itself gives up the capture before the list reports the selection.
    enum class TMouseClick { None, Pressed, Releasing };
    TMouseClick mouseClick_ = TMouseClick::None;
};

}  // namespace formlib

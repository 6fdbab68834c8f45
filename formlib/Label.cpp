// TLabel: a static text on its parent's background.
#include "StdCtrls.h"

#include "FormDefinition.h"
#include "TextExtent.h"

namespace formlib {

namespace {

// Maps the definition's Alignment identifiers to their values for IdentifierValue.
const TNamedValue<TAlignment> kAlignmentNames[] = {
    {"taLeftJustify", TAlignment::taLeftJustify},
    {"taRightJustify", TAlignment::taRightJustify},
    {"taCenter", TAlignment::taCenter},
};

}  // namespace

TLabel::TLabel() {
    parentColor_ = true;
    tabStop_ = false;
}

void TLabel::CreateHandle() {
    DWORD style = SS_LEFT;
    // Right and centred labels keep the system's wrapping. Only a left label without WordWrap uses
    // the non-wrapping style.
    if (Alignment == TAlignment::taRightJustify)
        style = SS_RIGHT;
    else if (Alignment == TAlignment::taCenter)
        style = SS_CENTER;
    else if (!WordWrap)
        style = SS_LEFTNOWORDWRAP;
    if (!ShowAccelChar) style |= SS_NOPREFIX;
    CreateControlWindow("STATIC", style);
    // Fitting needs the window's device context, so it runs after the window is made.
    if (AutoSize) FitToText();
}

void TLabel::SetCaption(const std::string& caption) {
    TWinControl::SetCaption(caption);
    if (AutoSize) FitToText();
}

// With AutoSize the label takes its text's size (its width stays with word wrap).
void TLabel::FitToText() {
    // Without a window nothing is measured; CreateHandle fits the label later.
    if (handle_ == nullptr) return;
    HDC dc = GetDC(handle_);
    HGDIOBJ old = SelectObject(dc, FontHandle());
    UINT format = DT_EXPANDTABS | (WordWrap ? DT_WORDBREAK : 0) | (ShowAccelChar ? 0 : DT_NOPREFIX);
    // An empty caption is measured as one space, so the label keeps one line's height.
    std::string text = caption_.empty() ? std::string(" ") : caption_;
    // The label's width is passed as the wrap width only with WordWrap.
    SIZE size = DrawnTextSize(dc, text, format, WordWrap ? width_ : 0);
    SelectObject(dc, old);
    ReleaseDC(handle_, dc);
    // With WordWrap a 120-pixel label keeps its width and only its height changes. Without it,
    // both width and height follow the text.
    SetBounds(left_, top_, WordWrap ? width_ : size.cx, size.cy);
}

bool TLabel::ApplyProperty(const TDefProperty& property, TDefContext& context) {
    const std::string& name = property.name;
    if (name == "WordWrap") {
        WordWrap = context.Boolean(property);
    } else if (name == "AutoSize") {
        AutoSize = context.Boolean(property);
    } else if (name == "ShowAccelChar") {
        ShowAccelChar = context.Boolean(property);
    } else if (name == "Alignment") {
        Alignment = IdentifierValue(kAlignmentNames, property, context);
    } else if (name == "FocusControl") {
        // Only a windowed control can be a focus control; any other reference is reported through
        // Fail.
        FocusControl = dynamic_cast<TWinControl*>(context.Control(property));
        if (FocusControl == nullptr) context.Fail(property, "the focus control must have a window");
    } else {
        // A label takes no focus: no tab order and no focus events.
        return TControl::ApplyProperty(property, context);
    }
    return true;
}

}  // namespace formlib

// TEdit: a one-line edit whose change event runs exactly when its text changes.
#include "StdCtrls.h"

#include "FormDefinition.h"

namespace formlib {

TEdit::TEdit() { color_ = clWindow; }

void TEdit::CreateHandle() {
    CreateControlWindow("EDIT", ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
    SendMessageA(handle_, EM_SETLIMITTEXT, 0, 0);
    lastText_ = Text();
}

std::string TEdit::Text() const { return Caption(); }

void TEdit::SetText(const std::string& text) {
    if (text == Text()) return;
    lastText_ = text;
    if (handle_ != nullptr) {
        SetWindowTextA(handle_, text.c_str());
        lastText_ = Text();
    }
    caption_ = text;
    RunEvent(OnChange);
}

// The edit reports every change, also one that leaves the text as it was; only a real change counts.
void TEdit::HandleCommand(WORD notifyCode) {
    if (notifyCode != EN_CHANGE) return;
    std::string text = Text();
    if (text == lastText_) return;
    lastText_ = text;
    caption_ = text;
    RunEvent(OnChange);
}

bool TEdit::ApplyProperty(const TDefProperty& property, TDefContext& context) {
    if (property.name == "Text") {
        caption_ = context.String(property);
    } else if (property.name == "OnChange") {
        OnChange = context.NotifyHandler(property);
    } else {
        return TWinControl::ApplyProperty(property, context);
    }
    return true;
}

}  // namespace formlib

// TButton: a push button with a modal result, the form's Enter and Esc buttons.
#include "StdCtrls.h"

#include "FormDefinition.h"
#include "Forms.h"

namespace formlib {

namespace {

const TNamedValue<TModalResult> kModalResultNames[] = {
    {"mrNone", mrNone}, {"mrOk", mrOk}, {"mrCancel", mrCancel}, {"mrRetry", mrRetry}, {"mrIgnore", mrIgnore},
};

}  // namespace

void TButton::Click() {
    if (ModalResult != mrNone) {
        if (TForm* form = ParentForm()) form->SetModalResult(ModalResult);
    }
    RunEvent(OnClick);
}

void TButton::CreateHandle() { CreateControlWindow("BUTTON", Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON); }

void TButton::HandleCommand(WORD notifyCode) {
    // Also a click that was queued before the button or its form was hidden or disabled.
    if (notifyCode == BN_CLICKED && TakesInput()) Click();
}

bool TButton::ApplyProperty(const TDefProperty& property, TDefContext& context) {
    const std::string& name = property.name;
    if (name == "Default") {
        Default = context.Boolean(property);
    } else if (name == "Cancel") {
        Cancel = context.Boolean(property);
    } else if (name == "ModalResult") {
        if (!property.values.empty() && property.values.front().kind == TDefValue::Kind::Identifier) {
            ModalResult = IdentifierValue(kModalResultNames, property, context);
        } else {
            ModalResult = static_cast<TModalResult>(context.Integer(property));
        }
    } else if (name == "OnClick") {
        OnClick = context.NotifyHandler(property);
    } else {
        return TWinControl::ApplyProperty(property, context);
    }
    return true;
}

}  // namespace formlib

// TRadioButton: checking one clears the other radio buttons of the same parent.
#include "StdCtrls.h"

#include "FormDefinition.h"

namespace formlib {

TRadioButton::TRadioButton() { parentColor_ = true; }

void TRadioButton::CreateHandle() {
    // The plain BS_RADIOBUTTON style never checks itself, so the mark always comes from checked_.
    CreateControlWindow("BUTTON", BS_RADIOBUTTON);
    SendMessageA(handle_, BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool TRadioButton::Checked() const { return checked_; }

void TRadioButton::SetChecked(bool checked) {
    checked_ = checked;
    if (handle_ != nullptr) SendMessageA(handle_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    // Unchecking, or a button with no parent, ends here; the recursive calls pass false and so
    // stop here as well.
    if (!checked || parent_ == nullptr) return;
    for (TControl* sibling : parent_->Controls()) {
        auto* radio = dynamic_cast<TRadioButton*>(sibling);
        if (radio != nullptr && radio != this && radio->checked_) radio->SetChecked(false);
    }
}

void TRadioButton::HandleCommand(WORD notifyCode) {
    // Clicks that arrive while the button takes no input are ignored.
    if (notifyCode != BN_CLICKED || !TakesInput()) return;
    SetChecked(true);
    RunEvent(OnClick);
}

bool TRadioButton::ApplyProperty(const TDefProperty& property, TDefContext& context) {
    if (property.name == "Checked") {
        // Only the field is set, so siblings are not cleared while the definition is read;
        // CreateHandle passes the state to the window.
        checked_ = context.Boolean(property);
    } else if (property.name == "OnClick") {
        OnClick = context.NotifyHandler(property);
    } else {
        return TWinControl::ApplyProperty(property, context);
    }
    return true;
}

}  // namespace formlib

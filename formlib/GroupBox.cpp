// TGroupBox: a framed caption around other controls, on its parent's background.
#include "StdCtrls.h"

namespace formlib {

TGroupBox::TGroupBox() {
    parentColor_ = true;
    tabStop_ = false;
}

void TGroupBox::CreateHandle() { CreateControlWindow("BUTTON", BS_GROUPBOX | WS_CLIPCHILDREN); }

}  // namespace formlib

// The library's message dialog: a type sets its caption and icon; buttons stand in the order OK,
// Cancel, Retry, Ignore. Default button, Esc answer and close-box answer by button set:
//   OK                   default OK     Esc OK (1)      close box Cancel (2)
//   OK, Cancel           default OK     Esc Cancel (2)  close box Cancel (2)
//   Cancel, Ignore       no default     Esc Cancel (2)  close box Cancel (2)
//   Cancel, Retry, Ignore default Retry Esc Cancel (2)  close box Cancel (2)
// The dialog window carries the property "DialogType" (1 warning, 2 error, 3 information); its text
// is the control named "Message" and its buttons are named "OK", "Cancel", "Retry" and "Ignore".
#pragma once

#include <string>

#include "Types.h"

namespace formlib {

enum class TMsgDlgType { mtWarning = 1, mtError = 2, mtInformation = 3 };
enum TMsgDlgBtn : unsigned { mbOK = 1, mbCancel = 2, mbRetry = 4, mbIgnore = 8 };

// Shows the dialog modally, centred on the screen and above every window of the program, and
// returns the answer. While the end of the application is pending it closes at once with mrCancel.
TModalResult MessageDlg(const std::string& text, TMsgDlgType type, unsigned buttons);

// Captions by type: "Warning", "Error", "Information".
const char* DialogCaption(TMsgDlgType type);

}  // namespace formlib

// "&Install" against each kind of result that precheck and execute give: the dialog that opens, the
// person's answer and where the run goes. The in-process install tests run every row; the end-to-end
// run takes the rows marked for it, one for each way the run can go.
#pragma once

#include <cstdint>
#include <ostream>

namespace qvsupport {

// The program's own texts for the two results it explains itself.
inline constexpr const char* DependencyText =
    "Setup has detected that you have chosen to install a component\n\rwhich depends on an unselected "
    "component.\n\r\n\r     - The example databases depend on the Quorvanta Server.\n\r\n\r     - The "
    "command-line tools, grahical tools, software development\n\r       support depend on the Quorvanta "
    "Client.\n\r\n\r     - The example programs depend on the Software development\n\r       support.\n\r"
    "\n\rClick Cancel to return to the components selection screen,\n\ror Ignore to continue installing "
    "with the selected options.";
// Line breaks are "\n\r" as the program writes them, so comparisons take the text byte for byte.
inline constexpr const char* NoComponentsText =
    "Setup has detected that you have not chosen any components.\n\r\n\rIf you do not wish to install any "
    "components at this time,\n\rclick the Cancel button on the \"Quorvanta component selection\"\n\rdialog."
    "\n\r\n\rClick OK to return to the components selection screen.";

// Which of the two engine calls returns the row's code.
enum class TInstallStage { Precheck, Execute };
// Warning: a warning with Cancel and Ignore, no default; Error: an error with OK, the default.
enum class TCodeDialog { None, Warning, Error };
// How the dialog is dismissed: a named button, Escape, or the title bar's close box; None when no
// dialog opens.
enum class TCodeAnswer { None, Press, Escape, CloseBox };
// Where the run goes after the answer: on to the finish page, back to the component page, or to
// the end of setup.
enum class TRunOutcome { FinishPage, ComponentPage, End };

// Reading the rows: in precheck, only code 0 or Ignore on a warning leads on to execute; every
// other answer returns to the component page. In execute, 0 and Ignore reach the finish page, 19
// returns to the component page whatever the answer, and the rest end the run, 47 with no dialog
// at all.
struct TInstallCodeCase {
    const char* name;
    TInstallStage stage;  // the other stage gives 0
    // In the rows below, 0 is success, the negative codes -5 and -7 bring warnings, and positive
    // codes bring errors, except 47 in execute.
    std::int32_t code;
    TCodeDialog dialog;
    // Only codes -5 and 31 carry the program's own text here; every other dialog shows the
    // engine's text for the code.
    const char* text;  // the dialog's text; null: the engine's own text for the code
    TCodeAnswer answer;
    // Null for the Escape, CloseBox and None answers.
    const char* button;  // the button pressed, for TCodeAnswer::Press
    // False only in precheck rows that went back to the component page.
    bool executed;       // execute was called
    TRunOutcome outcome;
    // Six rows are marked, one for each route: back from precheck, on through Ignore, on through
    // 0, an end through Cancel, back from execute, and an end with no dialog.
    bool endToEnd;  // setup.exe runs it as well, with a button pressed or no dialog
};

// Lets gtest print a case by its name in failure messages.
inline std::ostream& operator<<(std::ostream& out, const TInstallCodeCase& c) { return out << c.name; }

// Precheck rows come first, then execute rows; each name gives stage, code or kind, and answer.
// E.g. "execute_dependency_cancel": execute returns -5, the warning shows DependencyText, Cancel
// is pressed, execute has already run, and the run ends.
inline constexpr TInstallCodeCase InstallCodeCases[] = {
    {"precheck_0", TInstallStage::Precheck, 0, TCodeDialog::None, nullptr, TCodeAnswer::None, nullptr, true,
     TRunOutcome::FinishPage, false},
    {"precheck_dependency_ignore", TInstallStage::Precheck, -5, TCodeDialog::Warning, DependencyText,
     TCodeAnswer::Press, "Ignore", true, TRunOutcome::FinishPage, false},
    {"precheck_dependency_cancel", TInstallStage::Precheck, -5, TCodeDialog::Warning, DependencyText,
     TCodeAnswer::Press, "Cancel", false, TRunOutcome::ComponentPage, true},
    {"precheck_dependency_escape", TInstallStage::Precheck, -5, TCodeDialog::Warning, DependencyText,
     TCodeAnswer::Escape, nullptr, false, TRunOutcome::ComponentPage, false},
    {"precheck_warning_ignore", TInstallStage::Precheck, -7, TCodeDialog::Warning, nullptr,
     TCodeAnswer::Press, "Ignore", true, TRunOutcome::FinishPage, true},
    {"precheck_warning_closebox", TInstallStage::Precheck, -7, TCodeDialog::Warning, nullptr,
     TCodeAnswer::CloseBox, nullptr, false, TRunOutcome::ComponentPage, false},
    {"precheck_19_ok", TInstallStage::Precheck, 19, TCodeDialog::Error, nullptr, TCodeAnswer::Press, "OK",
     false, TRunOutcome::ComponentPage, false},
    {"precheck_31_ok", TInstallStage::Precheck, 31, TCodeDialog::Error, NoComponentsText, TCodeAnswer::Press,
     "OK", false, TRunOutcome::ComponentPage, false},
    {"precheck_47_ok", TInstallStage::Precheck, 47, TCodeDialog::Error, nullptr, TCodeAnswer::Press, "OK",
     false, TRunOutcome::ComponentPage, false},
    {"precheck_error_ok", TInstallStage::Precheck, 12, TCodeDialog::Error, nullptr, TCodeAnswer::Press, "OK",
     false, TRunOutcome::ComponentPage, false},
    {"precheck_error_escape", TInstallStage::Precheck, 12, TCodeDialog::Error, nullptr, TCodeAnswer::Escape,
     nullptr, false, TRunOutcome::ComponentPage, false},
    {"execute_0", TInstallStage::Execute, 0, TCodeDialog::None, nullptr, TCodeAnswer::None, nullptr, true,
     TRunOutcome::FinishPage, true},
    {"execute_dependency_ignore", TInstallStage::Execute, -5, TCodeDialog::Warning, DependencyText,
     TCodeAnswer::Press, "Ignore", true, TRunOutcome::FinishPage, false},
    {"execute_dependency_cancel", TInstallStage::Execute, -5, TCodeDialog::Warning, DependencyText,
     TCodeAnswer::Press, "Cancel", true, TRunOutcome::End, true},
    {"execute_warning_ignore", TInstallStage::Execute, -7, TCodeDialog::Warning, nullptr, TCodeAnswer::Press,
     "Ignore", true, TRunOutcome::FinishPage, false},
    {"execute_warning_cancel", TInstallStage::Execute, -7, TCodeDialog::Warning, nullptr, TCodeAnswer::Press,
     "Cancel", true, TRunOutcome::End, false},
    {"execute_warning_escape", TInstallStage::Execute, -7, TCodeDialog::Warning, nullptr, TCodeAnswer::Escape,
     nullptr, true, TRunOutcome::End, false},
    {"execute_warning_closebox", TInstallStage::Execute, -7, TCodeDialog::Warning, nullptr,
     TCodeAnswer::CloseBox, nullptr, true, TRunOutcome::End, false},
    {"execute_19_ok", TInstallStage::Execute, 19, TCodeDialog::Error, nullptr, TCodeAnswer::Press, "OK", true,
     TRunOutcome::ComponentPage, true},
    {"execute_19_closebox", TInstallStage::Execute, 19, TCodeDialog::Error, nullptr, TCodeAnswer::CloseBox,
     nullptr, true, TRunOutcome::ComponentPage, false},
    {"execute_31_ok", TInstallStage::Execute, 31, TCodeDialog::Error, NoComponentsText, TCodeAnswer::Press,
     "OK", true, TRunOutcome::End, false},
    {"execute_47_at_once", TInstallStage::Execute, 47, TCodeDialog::None, nullptr, TCodeAnswer::None, nullptr,
     true, TRunOutcome::End, true},
    {"execute_error_ok", TInstallStage::Execute, 12, TCodeDialog::Error, nullptr, TCodeAnswer::Press, "OK",
     true, TRunOutcome::End, false},
    {"execute_error_escape", TInstallStage::Execute, 12, TCodeDialog::Error, nullptr, TCodeAnswer::Escape,
     nullptr, true, TRunOutcome::End, false},
    {"execute_error_closebox", TInstallStage::Execute, 12, TCodeDialog::Error, nullptr, TCodeAnswer::CloseBox,
     nullptr, true, TRunOutcome::End, false},
};

}  // namespace qvsupport

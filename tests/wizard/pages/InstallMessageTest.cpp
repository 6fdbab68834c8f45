// ShowInstallMessage: the dialog for each kind of engine result, its text, buttons and answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InstallCodeCases.h"
#include "UiTest.h"
#include "WizardBed.h"

namespace {

using namespace wizardtest;

using qvsupport::DependencyText;
using qvsupport::NoComponentsText;

// The text scripted for each code, so the dialog's text can be matched to the engine's message.
std::string EngineText(int code) { return "Engine says " + std::to_string(code) + "."; }

// Each case gives the code, the answer, the dialog type and buttons expected, the program's own
// text if any, and ShowInstallMessage's expected return value.
struct TMessageCase {
    std::int32_t Code;
    const char* Answer;  // button name or "close"
    int Type;            // 1 warning, 2 error
    std::vector<std::string> Buttons;
    const char* OwnText;  // null: the engine's text
    int Result;
};

class InstallMessage : public testing::TestWithParam<TMessageCase> {};

TEST_P(InstallMessage, ShowsOneDialogAndReturnsItsAnswer) {
    const TMessageCase& c = GetParam();
    TWizardSetup setup;
    // The handle is scripted while the wizard is created, so the message call below passes 9.
    setup.ScriptMore = [] { qvtest::Script().handle(9).apply(); };
    TSetupDialogFrm& w = CreateWizard(setup);
    // The reset after creation leaves only the message call in the engine's lines.
    qvtest::reset();
    qvtest::Script().message(c.Code, EngineText(c.Code)).apply();

    const std::string name = c.Answer;
    uitest::TDialogAnswerer person(
        {name == "close" ? uitest::TAnswer::CloseBox() : uitest::TAnswer::Press(name)});
    const formlib::TModalResult result = w.ShowInstallMessage(c.Code);
    const std::vector<uitest::TDialogRecord>& shown = person.Finish();

    EXPECT_EQ("", person.Error());
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ(c.Type, shown[0].dialogType);
    EXPECT_EQ(c.Type == 1 ? "Warning" : "Error", shown[0].caption);
    std::vector<std::string> buttons;
    for (const uitest::TDialogButton& button : shown[0].buttons) buttons.push_back(button.name);
    EXPECT_EQ(c.Buttons, buttons);
    EXPECT_EQ(c.OwnText ? std::string(c.OwnText) : EngineText(c.Code), shown[0].text);
    EXPECT_EQ(c.Result, result);
    // Exactly one engine call, with handle 9, the code and 300, the length at which the text is
    // cut in the test below.
    EXPECT_EQ(std::vector<std::string>{"get_message(9," + std::to_string(c.Code) + ",300)"}, EngineLines());
}

const std::vector<std::string> CancelIgnore = {"Cancel", "Ignore"};
const std::vector<std::string> OkAlone = {"OK"};

// Each code's type, buttons, text and return value; closing the box is answered per code, not as
// one fixed value.
INSTANTIATE_TEST_SUITE_P(Codes, InstallMessage,
                         testing::Values(TMessageCase{-5, "Ignore", 1, CancelIgnore, DependencyText, 5},
                                         TMessageCase{-5, "Cancel", 1, CancelIgnore, DependencyText, 2},
                                         TMessageCase{31, "OK", 2, OkAlone, NoComponentsText, 1},
                                         TMessageCase{31, "close", 2, OkAlone, NoComponentsText, 2},
                                         TMessageCase{19, "OK", 2, OkAlone, nullptr, 4},
                                         TMessageCase{19, "close", 2, OkAlone, nullptr, 4},
                                         TMessageCase{-3, "Ignore", 1, CancelIgnore, nullptr, 5},
                                         TMessageCase{-9, "close", 1, CancelIgnore, nullptr, 2},
                                         TMessageCase{12, "OK", 2, OkAlone, nullptr, 1},
                                         TMessageCase{47, "close", 2, OkAlone, nullptr, 2}));

// 350 characters from the engine show as their first 300.
TEST(InstallMessageText, IsTheEnginesTextCutAtThreeHundredCharacters) {
    TSetupDialogFrm& w = CreateWizard();
    const std::string full(350, 'x');
    qvtest::Script().message(44, full).apply();
    uitest::TDialogAnswerer person({uitest::TAnswer::Press("OK")});
    w.ShowInstallMessage(44);
    ASSERT_EQ(1u, person.Finish().size());
    EXPECT_EQ(full.substr(0, 300), person.Finish()[0].text);
}

TEST(InstallMessageText, StopsAtTheFirstNul) {
    TSetupDialogFrm& w = CreateWizard();
    // The 12 bytes carry an embedded NUL; the dialog text ends at it.
    qvtest_script_message_bytes(45, "Before\0after", 12);
    uitest::TDialogAnswerer person({uitest::TAnswer::Press("OK")});
    w.ShowInstallMessage(45);
    ASSERT_EQ(1u, person.Finish().size());
    EXPECT_EQ("Before", person.Finish()[0].text);
}

}  // namespace

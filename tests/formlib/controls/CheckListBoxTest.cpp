#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlsTestSupport.h"
#include "Waiting.h"

using namespace formlib;
using controlstest::Pump;
using controlstest::TTestForm;

namespace {

const char kListForm[] = R"(
form TListForm
  Caption = "List"
  Left = 10
  Top = 10
  ClientWidth = 300
  ClientHeight = 200
  checklistbox List
    Left = 10
    Top = 10
    Width = 150
    Height = 100
  end
  checklistbox Other
    Left = 170
    Top = 10
    Width = 100
    Height = 100
  end
end
)";

class CheckListBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        form_ = std::make_unique<TTestForm>(kListForm);
        list_ = &form_->Get<TCheckListBox>("List");
        // Lines are 0 "Server", 1 "Client" and 2 "Examples".
        for (const char* line : {"Server", "Client", "Examples"}) list_->Add(line);
        list_->SetChecked(1, true);
        other_ = &form_->Get<TCheckListBox>("Other");
        ::SetForegroundWindow(form_->Form().Handle());
        ::SetFocus(other_->Handle());
        // Focus is placed on Other and the resulting messages are dispatched before any handler
        // exists, so neither this nor the fill above reaches events_.
        Pump();
        list_->OnClick = [this](TObject*) {
            events_.push_back("Click " + std::to_string(list_->Checked(0)));
        };
        list_->OnClickCheck = [this](TObject*) { events_.push_back("ClickCheck"); };
        list_->OnEnter = [this](TObject*) { events_.push_back("Enter"); };
    }
    // A press and release of the left button at a point of the list's client area.
    void ClickAt(int x, int y) {
        // MAKELPARAM puts x in the low word and y in the high word, in the list's client
        // coordinates.
        LPARAM point = MAKELPARAM(x, y);
        ::PostMessageA(list_->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, point);
        ::PostMessageA(list_->Handle(), WM_LBUTTONUP, 0, point);
        Pump();
    }
    // Posts a press and a release. The release lParam has a repeat count of 1 and sets the
    // previous-state and transition bits, as a real key-up does.
    void Key(WPARAM key) {
        ::PostMessageA(list_->Handle(), WM_KEYDOWN, key, 1);
        ::PostMessageA(list_->Handle(), WM_KEYUP, key, 0xC0000001);
        Pump();
    }
    // Focus reaches the list once the form is active; under Wine activation may come a moment later.
    bool FocusList() {
        // Each poll retries SetFocus and pumps until the list holds focus.
        const bool focused = uitest::WaitUntil(
            [&] {
                if (::GetFocus() == list_->Handle()) return true;
                list_->SetFocus();
                Pump();
                return false;
            },
            5000, 10);
        // Dispatches what the last focus attempt queued, such as the Enter event, before the
        // caller clears events_.
        Pump();
        return focused;
    }
    int LineMiddle(int index) { return list_->ItemHeight * index + list_->ItemHeight / 2; }

    std::unique_ptr<TTestForm> form_;
    TCheckListBox* list_ = nullptr;
    TCheckListBox* other_ = nullptr;
    std::vector<std::string> events_;
};

TEST_F(CheckListBoxTest, LinesKeepTextAndTickForOtherProcesses) {
    EXPECT_EQ(list_->Count(), 3);
    EXPECT_EQ(list_->Item(2), "Examples");
    // Each line's tick is its item data, 1 or 0, so any process holding the window handle can read
    // it with LB_GETITEMDATA.
    EXPECT_EQ(::SendMessageA(list_->Handle(), LB_GETITEMDATA, 1, 0), 1);
    EXPECT_EQ(::SendMessageA(list_->Handle(), LB_GETITEMDATA, 0, 0), 0);
    char text[32] = {};
    ::SendMessageA(list_->Handle(), LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "Server");
    LONG style = ::GetWindowLongA(list_->Handle(), GWL_STYLE);
    // Owner-drawn fixed lines, strings kept by the list box itself, and notifications of selection
    // changes sent to the parent.
    EXPECT_EQ(style & (LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY),
              LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY);
}

TEST_F(CheckListBoxTest, CodeChangesFireNothing) {
    list_->SetChecked(0, true);
    list_->SetItemIndex(2);
    list_->SetChecked(2, false);
    list_->Add("Tools");
    Pump();
    EXPECT_TRUE(events_.empty());
    EXPECT_TRUE(list_->Checked(0));
    EXPECT_EQ(list_->ItemIndex(), 2);
    // Clear also resets the selection to -1, and it too fires nothing.
    list_->Clear();
    EXPECT_EQ(list_->Count(), 0);
    EXPECT_EQ(list_->ItemIndex(), -1);
    EXPECT_TRUE(events_.empty());
}

TEST_F(CheckListBoxTest, FocusEntryFiresOnEnter) {
    ASSERT_TRUE(FocusList());
    // Focus moves from Other to the list, so exactly one Enter event is recorded.
    EXPECT_EQ(events_, std::vector<std::string>{"Enter"});
}

TEST_F(CheckListBoxTest, ClickOnTheBoxTogglesThenFiresOnClick) {
    ASSERT_TRUE(FocusList());
    events_.clear();
    // x = 6 falls on the check box at the left of the line; ClickOnTheText uses x = 80 for the
    // text.
    ClickAt(6, LineMiddle(0));
    EXPECT_EQ(events_, std::vector<std::string>{"Click 1"});  // the tick was set before the click ran
    EXPECT_TRUE(list_->Checked(0));
    EXPECT_EQ(list_->ItemIndex(), 0);
    ClickAt(6, LineMiddle(0));
    EXPECT_FALSE(list_->Checked(0));
    EXPECT_EQ(events_.size(), 2u);
}

TEST_F(CheckListBoxTest, ClickOnTheTextSelectsWithoutTicking) {
    ASSERT_TRUE(FocusList());
    events_.clear();
    ClickAt(80, LineMiddle(2));
    EXPECT_EQ(events_, std::vector<std::string>{"Click 0"});
    EXPECT_EQ(list_->ItemIndex(), 2);
    EXPECT_FALSE(list_->Checked(2));
    ClickAt(80, LineMiddle(2));  // the same line again is a click all the same
    EXPECT_EQ(events_.size(), 2u);
}

TEST_F(CheckListBoxTest, KeyboardSelectionChangeFiresOnClick) {
    list_->SetItemIndex(0);
    ASSERT_TRUE(FocusList());
    events_.clear();
    Key(VK_DOWN);
    EXPECT_EQ(list_->ItemIndex(), 1);
    EXPECT_EQ(events_, std::vector<std::string>{"Click 0"});
}

// The list box draws a new selection through its parent, which leaves it to the list: the list
// repaints itself after the key.
TEST_F(CheckListBoxTest, KeyboardSelectionChangeIsPainted) {
    list_->SetItemIndex(0);
    ASSERT_TRUE(FocusList());
    form_->Repaint();
    Key(VK_DOWN);
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    // x = 120 lies in the text part of the line, which the selection highlight fills.
    EXPECT_EQ(controlstest::PixelAt(list_->Handle(), 120, LineMiddle(1)), highlight);
    EXPECT_NE(controlstest::PixelAt(list_->Handle(), 120, LineMiddle(0)), highlight);
}

TEST_F(CheckListBoxTest, SpaceBarTogglesAndFiresOnlyOnClickCheck) {
    list_->SetItemIndex(1);
    ASSERT_TRUE(FocusList());
    events_.clear();
    Key(VK_SPACE);
    EXPECT_FALSE(list_->Checked(1));
    EXPECT_EQ(events_, std::vector<std::string>{"ClickCheck"});
    EXPECT_EQ(list_->ItemIndex(), 1);
    Key(VK_SPACE);
    EXPECT_TRUE(list_->Checked(1));
    EXPECT_EQ(events_.size(), 2u);
}

TEST_F(CheckListBoxTest, SpaceBarWithoutSelectionDoesNothing) {
    ASSERT_TRUE(FocusList());
    events_.clear();
    // No line has been selected, so space has no line to toggle.
    Key(VK_SPACE);
    EXPECT_TRUE(events_.empty());
    EXPECT_FALSE(list_->Checked(0));
}

TEST_F(CheckListBoxTest, TickedBoxIsDrawn) {
    list_->SetChecked(0, false);
    form_->Repaint();
    // Counts pixels in columns 4 to 13 of one line whose channels sum below 200, so dark tick
    // strokes count and a light box interior does not.
    auto darkPixels = [this](int index) {
        int count = 0;
        for (int y = index * list_->ItemHeight; y < (index + 1) * list_->ItemHeight; ++y)
            for (int x = 4; x < 14; ++x) {
                COLORREF c = controlstest::PixelAt(list_->Handle(), x, y);
                if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 200) ++count;
            }
        return count;
    };
    EXPECT_GT(darkPixels(1), darkPixels(0));  // the tick mark
}

}  // namespace

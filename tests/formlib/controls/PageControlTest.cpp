/*
 * Tests a page control: the order and visibility of its sheets, a tab strip built only from sheets
 * whose tab is visible, where sheets sit within the control, switching the active sheet, and
 * focus. Hidden has three sheets with no visible tabs, and two of them each hold a check list box.
 * Tabbed has two captioned tabs and a third sheet with no tab, so the third sheet has no tab
 * index.
 */
#include <gtest/gtest.h>

#include "ControlsTestSupport.h"

#include <commctrl.h>

using namespace formlib;
using controlstest::TTestForm;

namespace {

const char kPagesForm[] = R"(
form TPagesForm
  Caption = "Pages"
  Left = 10
  Top = 10
  ClientWidth = 300
  ClientHeight = 200
  pagecontrol Hidden
    Left = 0
    Top = 0
    Width = 140
    Height = 100
    tabsheet First
      TabVisible = false
      checklistbox FirstList
        Left = 5
        Top = 5
        Width = 100
        Height = 50
      end
    end
    tabsheet Second
      TabVisible = false
      checklistbox SecondList
        Left = 5
        Top = 5
        Width = 100
        Height = 50
      end
    end
    tabsheet Third
      TabVisible = false
    end
  end
  pagecontrol Tabbed
    Left = 150
    Top = 0
    Width = 140
    Height = 100
    tabsheet One
      Caption = "One"
    end
    tabsheet Two
      Caption = "Two"
    end
    tabsheet Never
      TabVisible = false
    end
  end
end
)";

RECT ScreenRect(HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return rect;
}

// MapWindowPoints with a count of 2 treats the RECT as its top-left and bottom-right points,
// giving the client area in screen coordinates.
RECT ClientScreenRect(HWND window) {
    RECT rect{};
    ::GetClientRect(window, &rect);
    ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

TEST(PageControl, SheetsInDefinitionOrderAndTheFirstShown) {
    TTestForm form(kPagesForm);
    auto& pages = form.Get<TPageControl>("Hidden");
    ASSERT_EQ(pages.PageCount(), 3);
    EXPECT_EQ(pages.Page(0)->Name(), "First");
    EXPECT_EQ(pages.Page(2)->Name(), "Third");
    EXPECT_EQ(pages.Page(1)->PageControl(), &pages);
    // The first sheet becomes active and is the only one shown; each sheet's PageControl points
    // back to its owner.
    EXPECT_EQ(pages.ActivePage(), pages.Page(0));
    EXPECT_TRUE(::IsWindowVisible(pages.Page(0)->Handle()));
    EXPECT_FALSE(::IsWindowVisible(pages.Page(1)->Handle()));
    EXPECT_FALSE(::IsWindowVisible(pages.Page(2)->Handle()));
}

TEST(PageControl, HiddenTabsShowNoStripAndSheetsFillTheControl) {
    TTestForm form(kPagesForm);
    auto& pages = form.Get<TPageControl>("Hidden");
    // With no tab visible there is no strip, so the sheet fills the client area exactly.
    EXPECT_EQ(TabCtrl_GetItemCount(pages.Handle()), 0);
    RECT sheet = ScreenRect(pages.Page(0)->Handle());
    RECT client = ClientScreenRect(pages.Handle());
    EXPECT_EQ(sheet.left, client.left);
    EXPECT_EQ(sheet.top, client.top);
    EXPECT_EQ(sheet.right, client.right);
    EXPECT_EQ(sheet.bottom, client.bottom);
    // The sheet shows the button face, like a plain area of the form.
    EXPECT_EQ(controlstest::PixelAt(pages.Page(0)->Handle(), 120, 80), ::GetSysColor(COLOR_BTNFACE));
}

TEST(PageControl, VisibleTabsGetAStripAboveTheSheets) {
    TTestForm form(kPagesForm);
    auto& pages = form.Get<TPageControl>("Tabbed");
    EXPECT_EQ(TabCtrl_GetItemCount(pages.Handle()), 2);
    RECT sheet = ScreenRect(pages.Page(0)->Handle());
    RECT client = ClientScreenRect(pages.Handle());
    // The sheet starts below the client top, leaving room for the strip.
    EXPECT_GT(sheet.top, client.top);
    EXPECT_EQ(TabCtrl_GetCurSel(pages.Handle()), 0);
    pages.SetActivePage(pages.Page(1));
    EXPECT_EQ(TabCtrl_GetCurSel(pages.Handle()), 1);
    pages.SetActivePage(pages.Page(2));
    // Never has no tab, so making it active leaves no tab selected, and TabCtrl_GetCurSel returns
    // -1.
    EXPECT_EQ(TabCtrl_GetCurSel(pages.Handle()), -1);
}

TEST(PageControl, SetActivePageShowsTheNewSheetAndHidesTheOld) {
    TTestForm form(kPagesForm);
    auto& pages = form.Get<TPageControl>("Hidden");
    pages.SetActivePage(pages.Page(1));
    EXPECT_EQ(pages.ActivePage(), pages.Page(1));
    EXPECT_FALSE(::IsWindowVisible(pages.Page(0)->Handle()));
    EXPECT_TRUE(::IsWindowVisible(pages.Page(1)->Handle()));
    EXPECT_FALSE(pages.Page(0)->Visible());
    EXPECT_TRUE(pages.Page(1)->Visible());
    auto& other = form.Get<TPageControl>("Tabbed");
    // A sheet of another page control throws and leaves the active sheet unchanged.
    EXPECT_THROW(pages.SetActivePage(other.Page(0)), std::invalid_argument);
    EXPECT_EQ(pages.ActivePage(), pages.Page(1));
}

TEST(PageControl, FocusStaysOnTheVisibleSheet) {
    TTestForm form(kPagesForm);
    auto& pages = form.Get<TPageControl>("Hidden");
    auto& first = form.Get<TCheckListBox>("FirstList");
    auto& second = form.Get<TCheckListBox>("SecondList");
    ::SetForegroundWindow(form.Form().Handle());
    EXPECT_TRUE(first.CanFocus());
    // A control on a hidden sheet cannot take focus.
    EXPECT_FALSE(second.CanFocus());
    ::SetFocus(first.Handle());
    ASSERT_EQ(::GetFocus(), first.Handle());
    pages.SetActivePage(pages.Page(1));
    EXPECT_FALSE(first.CanFocus());
    EXPECT_TRUE(second.CanFocus());
    // Focus leaves the list once its sheet is hidden; the test does not check where focus goes.
    EXPECT_NE(::GetFocus(), first.Handle());
}

}  // namespace

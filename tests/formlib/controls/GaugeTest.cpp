/*
 * Tests a gauge's clamping of progress to its range and its drawing, read back as screen pixels.
 * The form gives the filled bar teal, RGB(0, 128, 128), and the percentage text a bold green font,
 * RGB(0, 128, 0). The drawing tests match those exact colours in chosen areas of the gauge's
 * client rectangle.
 */
#include <gtest/gtest.h>

#include "ControlsTestSupport.h"

using namespace formlib;
using controlstest::TTestForm;

namespace {

const char kGaugeForm[] = R"(
form TGaugeForm
  Caption = "Gauge"
  Left = 10
  Top = 10
  ClientWidth = 300
  ClientHeight = 60
  gauge Progress
    Left = 10
    Top = 10
    Width = 271
    Height = 25
    MinValue = 0
    MaxValue = 100
    ForeColor = clTeal
    FontBold = true
    FontColor = clGreen
  end
end
)";

struct ClampCase {
    int value;
    int expected;
};

class GaugeClamp : public ::testing::TestWithParam<ClampCase> {};

TEST_P(GaugeClamp, ProgressIsClampedToTheRange) {
    // The form stays hidden, since only the stored value is checked. Values outside 0 to 100 go to
    // the nearer bound.
    TTestForm form(kGaugeForm, false);
    auto& gauge = form.Get<TGauge>("Progress");
    gauge.SetProgress(GetParam().value);
    EXPECT_EQ(gauge.Progress(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, GaugeClamp,
                         ::testing::Values(ClampCase{-5, 0}, ClampCase{150, 100}, ClampCase{0, 0},
                                           ClampCase{100, 100}, ClampCase{42, 42}));

// Counts exact colour matches in the area, with right and bottom exclusive.
int CountPixels(HWND window, const RECT& area, COLORREF colour) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (controlstest::PixelAt(window, x, y) == colour) ++count;
    return count;
}

TEST(Gauge, DrawsTheBarAndItsPercentage) {
    TTestForm form(kGaugeForm);
    auto& gauge = form.Get<TGauge>("Progress");
    HWND window = gauge.Handle();
    RECT client{};
    ::GetClientRect(window, &client);
    // A band 40 pixels wide around the horizontal centre, inset 2 pixels from the top and bottom,
    // where the percentage text is drawn.
    RECT centre{client.right / 2 - 20, 2, client.right / 2 + 20, client.bottom - 2};
    EXPECT_GT(CountPixels(window, centre, RGB(0, 128, 0)), 10);  // "0%" in the bold green font
    RECT left{2, 2, client.right / 3, client.bottom - 2};
    // At progress 0 the left third holds no bar colour.
    EXPECT_EQ(CountPixels(window, left, RGB(0, 128, 128)), 0);
}

TEST(Gauge, BarFollowsProgress) {
    TTestForm form(kGaugeForm);
    auto& gauge = form.Get<TGauge>("Progress");
    HWND window = gauge.Handle();
    gauge.SetProgress(25);
    RECT client{};
    ::GetClientRect(window, &client);
    // At 25 the bar covers the left quarter, so a tenth of the width is inside it and nine tenths
    // is still white.
    EXPECT_EQ(controlstest::PixelAt(window, client.right / 10, 4), RGB(0, 128, 128));
    EXPECT_EQ(controlstest::PixelAt(window, client.right * 9 / 10, 4), RGB(255, 255, 255));
    // 150 clamps to 100, so the bar reaches nine tenths of the width.
    gauge.SetProgress(150);
    EXPECT_EQ(controlstest::PixelAt(window, client.right * 9 / 10, 4), RGB(0, 128, 128));
    RECT centre{client.right / 2 - 20, 2, client.right / 2 + 20, client.bottom - 2};
    EXPECT_GT(CountPixels(window, centre, RGB(0, 128, 0)), 10);  // "100%" in the bold green font
    gauge.SetProgress(-5);
    // -5 clamps to 0, and the bar is gone.
    EXPECT_EQ(controlstest::PixelAt(window, client.right / 10, 4), RGB(255, 255, 255));
}

}  // namespace

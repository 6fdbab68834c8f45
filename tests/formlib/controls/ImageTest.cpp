/*
 * Tests how image controls draw bitmap resources on a white form: opaque against colour-keyed
 * transparent drawing, overlapping images, stretching, clipping, auto-sizing and drawing on an
 * image's own canvas. Pixels are read from the form window, so each assertion sees the result of
 * all the images over the form background. As the assertions use it, keyed_4 is 16 by 16, with
 * kKey around a blue square that covers rows and columns 4 to 11. Resource 3 is 12 by 7 and orange
 * where it is checked.
 */
#include <gtest/gtest.h>

#include "ControlsTestSupport.h"

using namespace formlib;
using controlstest::PixelAt;
using controlstest::TTestForm;

namespace {

// Where a transparent image has kKey, whatever lies beneath shows instead.
constexpr COLORREF kWhite = RGB(255, 255, 255), kKey = RGB(255, 0, 255), kBlue = RGB(0, 0, 255),
                   kOrange = RGB(255, 128, 0);

// Below and Above share an origin, and Above, transparent and defined later, is drawn over Below.
// Sized starts at 5 by 5, so its AutoSize changes can be seen.
const char kImageForm[] = R"(
form TImageForm
  Caption = "Images"
  Left = 10
  Top = 10
  ClientWidth = 200
  ClientHeight = 100
  Color = clWhite
  image Opaque
    Left = 0
    Top = 0
    Width = 16
    Height = 16
  end
  image Clear
    Left = 20
    Top = 0
    Width = 16
    Height = 16
    Transparent = true
  end
  image Below
    Left = 40
    Top = 0
    Width = 12
    Height = 7
  end
  image Above
    Left = 40
    Top = 0
    Width = 16
    Height = 16
    Transparent = true
  end
  image Stretched
    Left = 60
    Top = 0
    Width = 32
    Height = 32
    Stretch = true
  end
  image Sized
    Left = 100
    Top = 0
    Width = 5
    Height = 5
    AutoSize = true
  end
end
)";

class ImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        form_ = std::make_unique<TTestForm>(kImageForm);
        form_->Get<TImage>("Opaque").LoadFromResourceName("keyed_4");
        form_->Get<TImage>("Clear").LoadFromResourceName("keyed_4");
        form_->Get<TImage>("Below").LoadFromResourceID(3);
        form_->Get<TImage>("Above").LoadFromResourceName("keyed_4");
        form_->Get<TImage>("Stretched").LoadFromResourceName("keyed_4");
        // The pictures are loaded after the form is shown, so one repaint puts them all on screen.
        form_->Repaint();
    }
    // Takes form coordinates, so (1, 1) of the image at Left 20 is (21, 1).
    COLORREF At(int x, int y) { return PixelAt(form_->Form().Handle(), x, y); }
    std::unique_ptr<TTestForm> form_;
};

TEST_F(ImageTest, OpaqueDrawsTheKeyColour) {
    EXPECT_EQ(At(1, 1), kKey);
    EXPECT_EQ(At(1, 15), kKey);
    EXPECT_EQ(At(8, 8), kBlue);
}

TEST_F(ImageTest, TransparentShowsTheBackgroundWhereTheKeyIs) {
    EXPECT_EQ(At(21, 1), kWhite);
    // Even the image's left edge column, x = 20, is key colour and shows white.
    EXPECT_EQ(At(20, 15), kWhite);
    EXPECT_EQ(At(28, 8), kBlue);
}

TEST_F(ImageTest, TransparentShowsEarlierImagesBeneath) {
    EXPECT_EQ(At(41, 1), kOrange);  // the opaque picture beneath
    EXPECT_EQ(At(41, 10), kWhite);  // below it, the form
    EXPECT_EQ(At(45, 5), kBlue);    // the square of the upper picture covers both
    // Row 13 lies below Below's 7 rows and in Above's key border, so the form shows.
    EXPECT_EQ(At(45, 13), kWhite);
}

TEST_F(ImageTest, SwitchingTransparencyRedraws) {
    auto& clear = form_->Get<TImage>("Clear");
    clear.SetTransparent(false);
    controlstest::Pump();
    EXPECT_EQ(At(21, 1), kKey);
    clear.SetTransparent(true);
    controlstest::Pump();
    EXPECT_EQ(At(21, 1), kWhite);
}

TEST_F(ImageTest, StretchScalesToTheImage) {
    EXPECT_EQ(At(61, 1), kKey);
    EXPECT_EQ(At(60 + 9, 9), kBlue);  // the square spans 8..23 once doubled
    EXPECT_EQ(At(60 + 22, 22), kBlue);
    // (30, 30) falls in the doubled key border, which covers 24 to 31.
    EXPECT_EQ(At(60 + 30, 30), kKey);
}

TEST_F(ImageTest, AutoSizeTakesThePictureSize) {
    auto& sized = form_->Get<TImage>("Sized");
    // Before any load, the width stays at the 5 set in the definition.
    EXPECT_EQ(sized.Width(), 5);
    sized.LoadFromResourceID(3);
    EXPECT_EQ(sized.Width(), 12);
    EXPECT_EQ(sized.Height(), 7);
    sized.LoadFromResourceName("KEYED_256");
    EXPECT_EQ(sized.Width(), 16);
    EXPECT_EQ(sized.Picture().BitsPerPixel(), 8);
}

TEST_F(ImageTest, WithoutStretchTheImageClipsThePicture) {
    auto& below = form_->Get<TImage>("Below");  // 12 x 7
    below.LoadFromResourceName("keyed_4");      // 16 x 16, no AutoSize
    form_->Repaint();
    // Below's drawn area stays 12 by 7, so the 16 by 16 picture is cut at row 7 and column 12.
    EXPECT_EQ(At(41, 1), kKey);
    EXPECT_EQ(At(45, 5), kBlue);
    EXPECT_EQ(At(45, 8), kBlue);   // the transparent picture above is drawn in full
    EXPECT_EQ(At(41, 8), kWhite);  // below row 7 the lower picture is clipped away
}

TEST_F(ImageTest, DisabledDrawsTheSame) {
    auto& opaque = form_->Get<TImage>("Opaque");
    opaque.SetEnabled(false);
    form_->Repaint();
    EXPECT_EQ(At(1, 1), kKey);
    EXPECT_EQ(At(8, 8), kBlue);
}

// Background has no size of its own and is stretched over the client area by alClient. Title takes
// its size from the picture loaded later.
const char kBackdropForm[] = R"(
form TBackdropForm
  Caption = "Backdrop"
  Left = 10
  Top = 10
  ClientWidth = 90
  ClientHeight = 50
  Color = clWhite
  image Background
    Align = alClient
    AutoSize = true
  end
  image Title
    Left = 30
    Top = 10
    Transparent = true
    AutoSize = true
  end
end
)";

// The backdrop's way: a canvas on an empty client-aligned image, a tiled rectangle, and a
// transparent picture over it.
TEST(ImageCanvas, EmptyClientImageGetsItsOwnSizeAndShowsTheTiling) {
    TTestForm form(kBackdropForm);
    auto& background = form.Get<TImage>("Background");
    auto tile = std::make_shared<TBitmap>();
    tile->LoadFromResourceName("tile_4");
    TCanvas& canvas = background.Canvas();
    // Using the canvas of an empty image gives it a picture of the image's size, here the form's
    // 90 by 50 client area.
    EXPECT_EQ(background.Picture().Width(), form.Form().ClientWidth());
    EXPECT_EQ(background.Picture().Height(), form.Form().ClientHeight());
    // The brush bitmap tiles the filled rectangle, so the pixels below follow tile_4's pattern.
    canvas.Brush.Bitmap = tile;
    canvas.Rectangle(0, 0, form.Form().ClientWidth(), form.Form().ClientHeight());
    form.Get<TImage>("Title").LoadFromResourceName("keyed_4");
    form.Repaint();
    HWND window = form.Form().Handle();
    EXPECT_EQ(PixelAt(window, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(PixelAt(window, 10, 6), RGB(255, 0, 0));
    EXPECT_EQ(PixelAt(window, 19, 11), kBlue);
    EXPECT_EQ(PixelAt(window, 11, 7), kWhite);
    EXPECT_EQ(PixelAt(window, 30, 12), RGB(255, 0, 0));  // the tile shows through the title's key colour
    EXPECT_EQ(PixelAt(window, 38, 18), kBlue);
}

}  // namespace

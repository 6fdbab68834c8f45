/*
 * Checks that TBitmap loads named and numbered resources, keeps its previous picture when a load
 * fails, and moves its handle, and that TCanvas draws rectangles with a pen outline and a solid or
 * tiled bitmap brush. Every pixel check reads through a qv::TBitmapDC wrapped around the bitmap
 * handle, with RGB values compared directly. The canvas tests draw into bitmaps made with SetSize,
 * which report a depth of 0, unlike loaded ones.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ControlsTestSupport.h"
#include "GdiHandles.h"

using namespace formlib;

namespace {

// Wraps the bitmap's handle in a DC just long enough to read one pixel.
COLORREF BitmapPixel(const TBitmap& bitmap, int x, int y) {
    qv::TBitmapDC dc(bitmap.Handle());
    return ::GetPixel(dc.Get(), x, y);
}

struct NameCase {
    const char* name;
    int bitsPerPixel;
    COLORREF square;
};

class BitmapByName : public ::testing::TestWithParam<NameCase> {};

// Names resolve in any letter case, while Source() keeps the name exactly as passed. The centre
// pixel's colour depends on the resource, and the bottom-left pixel is magenta in both.
TEST_P(BitmapByName, LoadsInAnyCaseWithItsDepthAndColours) {
    TBitmap bitmap;
    bitmap.LoadFromResourceName(GetParam().name);
    EXPECT_EQ(bitmap.Width(), 16);
    EXPECT_EQ(bitmap.Height(), 16);
    EXPECT_EQ(bitmap.BitsPerPixel(), GetParam().bitsPerPixel);
    EXPECT_EQ(bitmap.Source(), GetParam().name);
    EXPECT_EQ(BitmapPixel(bitmap, 8, 8), GetParam().square);
    EXPECT_EQ(BitmapPixel(bitmap, 0, 15), RGB(255, 0, 255));
}

INSTANTIATE_TEST_SUITE_P(Names, BitmapByName,
                         ::testing::Values(NameCase{"keyed_4", 4, RGB(0, 0, 255)},
                                           NameCase{"KEYED_4", 4, RGB(0, 0, 255)},
                                           NameCase{"Keyed_256", 8, RGB(0, 128, 0)},
                                           NameCase{"keyed_256", 8, RGB(0, 128, 0)}));

TEST(Bitmap, LoadsByNumber) {
    TBitmap bitmap;
    bitmap.LoadFromResourceID(3);
    EXPECT_EQ(bitmap.Width(), 12);
    EXPECT_EQ(bitmap.Height(), 7);
    EXPECT_EQ(bitmap.BitsPerPixel(), 8);
    // A numeric load reports its source as '#' followed by the number.
    EXPECT_EQ(bitmap.Source(), "#3");
    EXPECT_EQ(BitmapPixel(bitmap, 11, 6), RGB(255, 128, 0));
}

// A failed load by name throws with the name in the message, and a failed load by number throws
// too. After both, the earlier "#3" picture remains and is not empty.
TEST(Bitmap, MissingResourceThrowsAndKeepsTheOldPicture) {
    TBitmap bitmap;
    bitmap.LoadFromResourceID(3);
    try {
        bitmap.LoadFromResourceName("nothere");
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Bitmap resource not found: nothere");
    }
    EXPECT_THROW(bitmap.LoadFromResourceID(99), std::runtime_error);
    EXPECT_EQ(bitmap.Source(), "#3");
    EXPECT_FALSE(bitmap.Empty());
}

// The name passed may be the bitmap's own Source(), which loading replaces.
TEST(Bitmap, ReloadsFromItsOwnSourceAndKeepsIt) {
    TBitmap bitmap;
    bitmap.LoadFromResourceName("keyed_256");
    // Source() is passed by reference to the very call that replaces it, yet the stored name still
    // ends up as "keyed_256".
    bitmap.LoadFromResourceName(bitmap.Source());
    EXPECT_EQ(bitmap.Source(), "keyed_256");
    EXPECT_EQ(bitmap.BitsPerPixel(), 8);
}

TEST(Bitmap, MovesOwnership) {
    TBitmap first;
    first.LoadFromResourceName("tile_4");
    HBITMAP handle = first.Handle();
    // After the move, the source bitmap is empty and the destination holds the same handle.
    TBitmap second(std::move(first));
    EXPECT_TRUE(first.Empty());
    EXPECT_EQ(second.Handle(), handle);
    EXPECT_EQ(second.Width(), 10);
}

// The pattern repeats from the canvas's top-left corner; the pen draws the outline.
TEST(Canvas, PatternBrushRectangleTilesFromTheOrigin) {
    auto tile = std::make_shared<TBitmap>();
    tile->LoadFromResourceName("tile_4");
    TBitmap target;
    target.SetSize(45, 32);
    // A bitmap made with SetSize reports 0 bits per pixel.
    EXPECT_EQ(target.BitsPerPixel(), 0);
    TCanvas canvas(target);
    canvas.Brush.Bitmap = tile;
    canvas.Rectangle(0, 0, 45, 32);
    qv::TBitmapDC dc(target.Handle());
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 45; ++x) {
            COLORREF expected;
            // The 1-pixel black border is the pen. Inside it, the 10×6 tile is red at its top-left
            // and blue at its bottom-right, repeated from (0,0). Example: (20,12) gives 20%10=0
            // and 12%6=0, so red; (19,11) gives 9 and 5, so blue.
            if (x == 0 || y == 0 || x == 44 || y == 31)
                expected = RGB(0, 0, 0);
            else if (x % 10 == 0 && y % 6 == 0)
                expected = RGB(255, 0, 0);
            else if (x % 10 == 9 && y % 6 == 5)
                expected = RGB(0, 0, 255);
            else
                expected = RGB(255, 255, 255);
            ASSERT_EQ(::GetPixel(dc.Get(), x, y), expected) << "at " << x << "," << y;
        }
    }
}

TEST(Canvas, SolidBrushAndPenColours) {
    TBitmap target;
    target.SetSize(10, 10);
    TCanvas canvas(target);
    canvas.Brush.Color = clTeal;
    canvas.Pen.Color = clGreen;
    // Right and bottom are exclusive, so the outline runs along columns and rows 2 and 7. (7,5) is
    // on the green pen, while (4,4) is inside and teal.
    canvas.Rectangle(2, 2, 8, 8);
    qv::TBitmapDC dc(target.Handle());
    EXPECT_EQ(::GetPixel(dc.Get(), 2, 2), RGB(0, 128, 0));
    EXPECT_EQ(::GetPixel(dc.Get(), 7, 5), RGB(0, 128, 0));
    EXPECT_EQ(::GetPixel(dc.Get(), 4, 4), RGB(0, 128, 128));
}

TEST(Canvas, EmptyTargetThrows) {
    TBitmap empty;
    // Building a canvas on an empty bitmap succeeds; only drawing on it throws.
    TCanvas canvas(empty);
    EXPECT_THROW(canvas.Rectangle(0, 0, 5, 5), std::runtime_error);
}

}  // namespace

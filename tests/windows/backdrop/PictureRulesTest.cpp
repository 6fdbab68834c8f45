// The pure rules behind the backdrop's pictures: colour version by display depth and animation frame
// by percentage, at their edges.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "PictureDepth.h"

namespace {

// For each case, planes and bits are the display's values, and suffix and stride are the picture
// version expected for them.
struct DepthCase {
    int planes;
    int bits;
    const char* suffix;
    int stride;
};

TEST(PictureDepth, EightBitsOrLessTakeTheSixteenColourPictures) {
    // The cases pin the product of planes and bits as the deciding value: 4 × 2 = 8 still takes
    // "_4" with stride 1, while 3 × 4 = 12 takes "_256" with stride 2, and 0 planes give "_4".
    const DepthCase cases[] = {
        {1, 8, "_4", 1},    {1, 4, "_4", 1},    {1, 1, "_4", 1},    {1, 0, "_4", 1},
        {0, 32, "_4", 1},   {4, 2, "_4", 1},    {1, 15, "_256", 2}, {1, 16, "_256", 2},
        {1, 24, "_256", 2}, {1, 32, "_256", 2}, {3, 4, "_256", 2},
    };
    for (const DepthCase& c : cases) {
        const TPictureDepth depth = ChoosePictureDepth(c.planes, c.bits);
        EXPECT_EQ(std::string(depth.Suffix), c.suffix) << c.planes << " x " << c.bits;
        EXPECT_EQ(depth.Stride, c.stride) << c.planes << " x " << c.bits;
    }
}

TEST(ProgressFrame, FollowsThePercentageInThirds) {
    // Frames run 1 for 0–32, 2 for 33–65 and 3 for 66–98; 99 starts over at 1, and -1 and -32 both
    // give 1.
    const std::pair<int, int> cases[] = {{0, 1},  {32, 1}, {33, 2}, {65, 2}, {66, 3},
                                         {98, 3}, {99, 1}, {-1, 1}, {-32, 1}};
    for (const auto& [percent, frame] : cases) EXPECT_EQ(ProgressFrame(percent), frame) << percent;
}

TEST(ProgressFrame, NegativePercentagesAlwaysNameAnExistingFrame) {
    // Only the range 1 to 3 is required here, down to INT_MIN, not any particular frame.
    for (int percent : {-33, -34, -65, -66, -98, -99, -100, -1000, INT_MIN, INT_MIN + 1}) {
        const int frame = ProgressFrame(percent);
        EXPECT_GE(frame, 1) << percent;
        EXPECT_LE(frame, 3) << percent;
    }
    for (int percent = -500; percent < 0; ++percent) {
        // With 2 as the second argument, every frame a negative percentage yields must map to one
        // of three slide resources.
        const int slide = ProgressSlideResource(ProgressFrame(percent), 2);
        EXPECT_TRUE(slide == 2 || slide == 4 || slide == 6) << percent;
    }
}

}  // namespace

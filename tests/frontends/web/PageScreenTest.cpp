// The page's canvas size, pixel ratio and safe-area insets become the game's
// screen in device pixels, with the safe area measured from the lower left.
#include "frontends/web/PageScreen.h"

#include <gtest/gtest.h>

#include <limits>

namespace tintrove {
namespace {

// Feeds page measurements through ApplyPageMetrics and compares the resulting Screen: its size in
// whole device pixels and its safe area. A fresh Screen is filled for each case, so no result
// depends on an earlier row.
TEST(PageScreenTest, CanvasPixelsAndSafeAreaFollowThePage) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* Name;
        PageMetrics Page;
        int32_t Width, Height;
        ScreenRect Safe;
    };
    // The phone's 390 x 844 canvas at ratio 3 gives 1170 x 2532. Its bottom inset of 34 lifts the
    // safe area to y = 102, and the top inset of 47 takes another 141 off the height: 2532 - 102 -
    // 141 = 2289.
    const Case cases[] = {
        {"phone with a notch and a home bar",
         {{390, 844}, 3, 47, 0, 34, 0},
         1170,
         2532,
         {0, 102, 1170, 2289}},
        {"no insets", {{390, 844}, 3}, 1170, 2532, {0, 0, 1170, 2532}},
        {"landscape insets at the sides",
         {{844, 390}, 2, 0, 47, 21, 47},
         1688,
         780,
         {94, 42, 1500, 738}},
        {"fractional CSS size rounds", {{390.4f, 844.6f}, 2.625f}, 1025, 2217, {0, 0, 1025, 2217}},
        {"mid-layout zero size and a missing ratio", {{0, -5}, nan, nan}, 1, 1, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Screen screen;
        ApplyPageMetrics(c.Page, screen);
        EXPECT_EQ(screen.Width, c.Width);
        EXPECT_EQ(screen.Height, c.Height);
        EXPECT_FLOAT_EQ(screen.SafeArea.X, c.Safe.X);
        EXPECT_FLOAT_EQ(screen.SafeArea.Y, c.Safe.Y);
        EXPECT_FLOAT_EQ(screen.SafeArea.Width, c.Safe.Width);
        EXPECT_FLOAT_EQ(screen.SafeArea.Height, c.Safe.Height);
    }
}

} // namespace
} // namespace tintrove

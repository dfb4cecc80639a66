// Colour difference against the published CIEDE2000 test data, and the
// dichromacy simulations: greys stay grey, and the pairs known to be confused
// are confused.
#include "palette/ColorVision.h"

#include <gtest/gtest.h>

namespace tintrove {
namespace {

// The checks go from the parts to the whole: Ciede2000 on Lab values given directly, then the
// conversions from sRGB, then SimulateVision by itself, and last ColorDifference, which takes two
// sRGB colours and the vision to compare them under. Each test holds its own inputs and expected
// figures, so they share no state and can run in any order.
TEST(ColorVisionTest, Ciede2000MatchesThePublishedTestPairs) {
    // Sharma, Wu and Dalal (2005), pairs 1, 2, 7, 17 to 20, 25 and the hue
    // wrap-around pairs 11 and 13, to four decimals.
    struct Case {
        Lab First;
        Lab Second;
        double Difference;
    };
    // The pair starting at {50, 0, 0} has a colour with no chroma and so no hue angle. The two
    // with 2.49 and -2.49 have hues almost exactly opposite, where a tiny change decides which way
    // round the mean hue is taken.
    const Case cases[] = {
        {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
        {{50.0, 3.1571, -77.2803}, {50.0, 0.0, -82.7485}, 2.8615},
        {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
        {{50.0, 2.49, -0.001}, {50.0, -2.49, 0.0009}, 7.1792},
        {{50.0, -0.001, 2.49}, {50.0, 0.0009, -2.49}, 4.8045},
        {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
        {{50.0, 2.5, 0.0}, {61.0, -5.0, 29.0}, 22.8977},
        {{50.0, 2.5, 0.0}, {56.0, -27.0, -3.0}, 31.9030},
        {{50.0, 2.5, 0.0}, {58.0, 24.0, 15.0}, 19.4535},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    for (const Case& c : cases) {
        // The expected values are rounded to four decimals, so they can be off by up to 0.00005.
        EXPECT_NEAR(Ciede2000(c.First, c.Second), c.Difference, 5e-5);
        // Swapping the colours must not change the result, which catches a hue difference or mean
        // that depends on their order.
        EXPECT_NEAR(Ciede2000(c.Second, c.First), c.Difference, 5e-5);
    }
}

TEST(ColorVisionTest, SrgbReadsAsItsCielabValues) {
    const Lab white = SrgbToLab({255, 255, 255, 255});
    EXPECT_NEAR(white.L, 100.0, 1e-3);
    EXPECT_NEAR(white.a, 0.0, 1e-3);
    EXPECT_NEAR(white.b, 0.0, 1e-3);
    // White alone would not show two channels swapped, since all three are equal; a pure primary
    // does.
    const Lab red = SrgbToLab({255, 0, 0, 255});
    EXPECT_NEAR(red.L, 53.24, 0.01);
    EXPECT_NEAR(red.a, 80.09, 0.01);
    EXPECT_NEAR(red.b, 67.20, 0.01);
    // 0.5 lies on the power part of the curve: ((0.5 + 0.055) / 1.055) ^ 2.4 is about 0.2140.
    EXPECT_NEAR(SrgbToLinear(0.5), 0.2140, 1e-4);
    // The round trip is held to 1e-9, so neither direction may round to 8-bit steps.
    EXPECT_NEAR(LinearToSrgb(SrgbToLinear(0.3)), 0.3, 1e-9);
}

TEST(ColorVisionTest, EverySimulationKeepsGreysGrey) {
    for (const Vision vision : AllVisions) {
        for (const uint8_t level : {0, 64, 128, 200, 255}) {
            const Rgba32 seen = SimulateVision({level, level, level, 255}, vision);
            // One step of leeway allows for rounding back to whole channel values.
            EXPECT_NEAR(seen.r, level, 1) << VisionName(vision);
            EXPECT_NEAR(seen.g, level, 1) << VisionName(vision);
            EXPECT_NEAR(seen.b, level, 1) << VisionName(vision);
        }
    }
}

TEST(ColorVisionTest, DichromatsConfuseTheColoursKnownToLookAlike) {
    struct Case {
        const char* Pair;
        Rgba32 First;
        Rgba32 Second;
        Vision Confused;
    };
    // Green and yellow differ only in their red channel, as do blue and violet.
    const Case cases[] = {
        {"green and yellow", {0, 255, 0, 255}, {255, 255, 0, 255}, Vision::Protanopia},
        {"green and yellow", {0, 255, 0, 255}, {255, 255, 0, 255}, Vision::Deuteranopia},
        {"red and brown", {255, 0, 0, 255}, {139, 69, 19, 255}, Vision::Protanopia},
        {"blue and violet", {0, 0, 255, 255}, {128, 0, 255, 255}, Vision::Deuteranopia},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Pair);
        // The pair must come close under the named vision yet stay apart under tritanopia, so a
        // simulation that merely flattened all colours would fail. The gap between 10 and 13 keeps
        // the two results distinct.
        EXPECT_LT(ColorDifference(c.First, c.Second, c.Confused), 10.0) << VisionName(c.Confused);
        EXPECT_GT(ColorDifference(c.First, c.Second, Vision::Tritanopia), 13.0);
    }
    // Red and green stay far apart for normal vision and under tritanopia.
    EXPECT_GT(ColorDifference({255, 0, 0, 255}, {0, 255, 0, 255}, Vision::Normal), 80.0);
    EXPECT_GT(ColorDifference({255, 0, 0, 255}, {0, 255, 0, 255}, Vision::Tritanopia), 70.0);
}

} // namespace
} // namespace tintrove

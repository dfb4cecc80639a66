// The twelve easing curves at their ends, their middle and two points between.
#include "core/UtilsEasing.h"

#include <gtest/gtest.h>

namespace tintrove {
namespace {

// Calls each curve through a plain function pointer and compares five samples with a table row. A
// new curve needs only a row, provided it takes and returns one float and runs from 0 to 1.
TEST(UtilsEasingTest, CurvesAtSamplePoints) {
    using Curve = float (*)(float);
    struct Case {
        const char* Name;
        Curve Ease;
        float AtQuarter;
        float AtHalf;
        float AtThreeQuarters;
    };
    // The expected values are exact binary fractions. For InQuad, 0.25 squared is 0.0625; OutQuad
    // mirrors it, 1 - 0.75 * 0.75 = 0.4375; InOutQuad doubles the square in its first half, 2 *
    // 0.0625 = 0.125.
    const Case cases[] = {
        {"InQuad", UtilsEasing::EaseInQuad, 0.0625f, 0.25f, 0.5625f},
        {"OutQuad", UtilsEasing::EaseOutQuad, 0.4375f, 0.75f, 0.9375f},
        {"InOutQuad", UtilsEasing::EaseInOutQuad, 0.125f, 0.5f, 0.875f},
        {"InCubic", UtilsEasing::EaseInCubic, 0.015625f, 0.125f, 0.421875f},
        {"OutCubic", UtilsEasing::EaseOutCubic, 0.578125f, 0.875f, 0.984375f},
        {"InOutCubic", UtilsEasing::EaseInOutCubic, 0.0625f, 0.5f, 0.9375f},
        {"InQuart", UtilsEasing::EaseInQuart, 0.00390625f, 0.0625f, 0.31640625f},
        {"OutQuart", UtilsEasing::EaseOutQuart, 0.68359375f, 0.9375f, 0.99609375f},
        {"InOutQuart", UtilsEasing::EaseInOutQuart, 0.03125f, 0.5f, 0.96875f},
        {"InQuint", UtilsEasing::EaseInQuint, 0.0009765625f, 0.03125f, 0.2373046875f},
        {"OutQuint", UtilsEasing::EaseOutQuint, 0.7626953125f, 0.96875f, 0.9990234375f},
        {"InOutQuint", UtilsEasing::EaseInOutQuint, 0.015625f, 0.5f, 0.984375f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The ends are fixed here rather than in the table because they are the same for every
        // row.
        EXPECT_FLOAT_EQ(c.Ease(0.0f), 0.0f);
        EXPECT_FLOAT_EQ(c.Ease(1.0f), 1.0f);
        EXPECT_FLOAT_EQ(c.Ease(0.25f), c.AtQuarter);
        EXPECT_FLOAT_EQ(c.Ease(0.5f), c.AtHalf);
        EXPECT_FLOAT_EQ(c.Ease(0.75f), c.AtThreeQuarters);
    }
}

} // namespace
} // namespace tintrove

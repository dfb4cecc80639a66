// Range mapping in integers (truncated towards zero) and floats (unclamped).
#include "core/UtilsMath.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tintrove {
namespace {

// Checks the integer mapping through a table of ranges, then the inputs it must refuse, then the
// float mapping. The argument order differs between the two: the integer version takes the value
// last, the float version takes it first.
TEST(UtilsMathTest, RangeMapIntTruncatesTowardsZero) {
    struct Case {
        int32_t FromStart, FromEnd, ToStart, ToEnd, Value, Expected;
    };
    const Case cases[] = {
        {0, 10, 0, 100, 5, 50},
        {0, 3, 0, 10, 1, 3},                        // 3.33
        {0, 3, 0, -10, 1, -3},                      // -3.33 towards zero, not -4
        {0, 4, 10, 20, 1, 12},                      // 2.5 cut, then shifted
        {10, 0, 0, 100, 2, 80},                     // a falling source range
        {0, 10, 0, 100, 15, 150},                   // no clamping
        {-2147483647 - 1, 2147483647, 0, 10, 0, 5}, // spans that do not fit in 32 bits
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UtilsMath::RangeMapInt(c.FromStart, c.FromEnd, c.ToStart, c.ToEnd, c.Value),
                  c.Expected)
            << c.FromStart << ".." << c.FromEnd << " -> " << c.ToStart << ".." << c.ToEnd << " at "
            << c.Value;
    }
}

TEST(UtilsMathTest, RangeMapIntRefusesWhatItCannotAnswer) {
    // The source span is zero, so there is nothing to divide by, even though the value sits on
    // both ends.
    EXPECT_THROW(UtilsMath::RangeMapInt(4, 4, 0, 10, 4), std::invalid_argument);
    // Twice 2147483647 is 4294967294, which does not fit the result.
    EXPECT_THROW(UtilsMath::RangeMapInt(0, 1, 0, 2147483647, 2), std::out_of_range);
    // Here the scaled part is only 1200; adding the target start is what overflows.
    EXPECT_THROW(UtilsMath::RangeMapInt(0, 1, 2147483000, 2147483600, 2), std::out_of_range);
}

TEST(UtilsMathTest, RangeMapFloat) {
    EXPECT_FLOAT_EQ(UtilsMath::RangeMapFloat(5.0f, 0.0f, 10.0f, 0.0f, 100.0f), 50.0f);
    EXPECT_FLOAT_EQ(UtilsMath::RangeMapFloat(15.0f, 0.0f, 10.0f, 0.0f, 100.0f), 150.0f);
    // Falling source range: (0.5 - 1) / (0 - 1) = 0.5, so the result is 10 + 0.5 * 10 = 15.
    EXPECT_FLOAT_EQ(UtilsMath::RangeMapFloat(0.5f, 1.0f, 0.0f, 10.0f, 20.0f), 15.0f);
    EXPECT_THROW(UtilsMath::RangeMapFloat(1.0f, 2.0f, 2.0f, 0.0f, 1.0f), std::invalid_argument);
}

} // namespace
} // namespace tintrove

// The seedable random source: repeatable, in range, and unbiased enough.
#include "platform/base/Random.h"

#include <gtest/gtest.h>

#include <array>

namespace tintrove {
namespace {

TEST(RandomTest, ASeedRepeatsItsSequence) {
    Random a(42);
    Random b(42);
    Random other(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const uint32_t value = a.NextUInt32();
        EXPECT_EQ(value, b.NextUInt32());
        differs = differs || value != other.NextUInt32();
    }
    EXPECT_TRUE(differs);
}

TEST(RandomTest, RangesStayInsideTheirBounds) {
    Random random(7);
    std::array<int, 5> counts{};
    for (int i = 0; i < 50000; ++i) {
        const int32_t value = random.Range(3, 8);
        ASSERT_GE(value, 3);
        ASSERT_LT(value, 8);
        ++counts[static_cast<size_t>(value - 3)];
        const float f = random.Range(0.3f, 1.0f);
        ASSERT_GE(f, 0.3f);
        ASSERT_LE(f, 1.0f);
    }
    for (int count : counts) {
        EXPECT_NEAR(count, 10000, 500); // each value about a fifth of the draws
    }
    EXPECT_EQ(random.Range(5, 5), 5); // an empty range answers its start
    EXPECT_EQ(random.Range(5, 2), 5);
}

} // namespace
} // namespace tintrove

// Tests for the vector helpers: lerps clamp t, normalising keeps zero at zero,
// the cross product follows the left-handed scene, and cell keys hash apart.
#include "platform/math/Vec.h"

#include "MathTestHelpers.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace tintrove {
namespace {

// For t = 1.5 the clamped form stops at 6, while the unclamped one goes on to 2 + 1.5 * 4 = 8. The
// scalar and both vector lerps share one table so they cannot drift apart.
TEST(VecTest, LerpsClampTAndUnclampedDoesNot) {
    struct Case {
        float T;
        float Clamped;
        float Unclamped;
    };
    // From 2 to 6.
    const Case cases[] = {{0.0f, 2.0f, 2.0f},
                          {0.25f, 3.0f, 3.0f},
                          {1.0f, 6.0f, 6.0f},
                          {-0.5f, 2.0f, 0.0f},
                          {1.5f, 6.0f, 8.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "t = " << c.T);
        EXPECT_FLOAT_EQ(Lerp(2.0f, 6.0f, c.T), c.Clamped);
        EXPECT_FLOAT_EQ(LerpUnclamped(2.0f, 6.0f, c.T), c.Unclamped);
        // The second component runs from -2 to -6, the mirror image of the first, so mixed-up
        // components would show as a wrong sign.
        const Vec2 v2 = Vec2::Lerp({2.0f, -2.0f}, {6.0f, -6.0f}, c.T);
        EXPECT_FLOAT_EQ(v2.x, c.Clamped);
        EXPECT_FLOAT_EQ(v2.y, -c.Clamped);
        EXPECT_TRUE(VecNear(Vec3::Lerp({2.0f, 0.0f, -2.0f}, {6.0f, 0.0f, -6.0f}, c.T),
                            {c.Clamped, 0.0f, -c.Clamped}));
    }
    EXPECT_EQ(Clamp01(-3.0f), 0.0f);
    EXPECT_EQ(Clamp01(0.4f), 0.4f);
    EXPECT_EQ(Clamp01(3.0f), 1.0f);
}

TEST(VecTest, NormalizedGivesUnitLengthAndLeavesZeroAtZero) {
    EXPECT_TRUE(VecNear(Vec3{3.0f, 0.0f, -4.0f}.Normalized(), {0.6f, 0.0f, -0.8f}));
    // A length of about 0.002 is still a usable direction and has to be scaled up to 1.
    EXPECT_NEAR((Vec3{1e-3f, 2e-3f, -5e-4f}).Normalized().Length(), 1.0f, 1e-6f);
    EXPECT_EQ(Vec3::Zero().Normalized(), Vec3::Zero());
    // At 1e-7 the vector counts as zero, so the cutoff is not limited to an exact 0.
    EXPECT_EQ((Vec3{1e-7f, 0.0f, 0.0f}).Normalized(), Vec3::Zero());
}

// The inputs are whole-number axes, so the results can be compared exactly.
TEST(VecTest, CrossFollowsTheSceneAxes) {
    // Right, up and forward are a left-handed frame: each pair crosses to the third.
    EXPECT_EQ(Vec3::Cross(Vec3::Up(), Vec3::Forward()), Vec3::Right());
    EXPECT_EQ(Vec3::Cross(Vec3::Forward(), Vec3::Right()), Vec3::Up());
    EXPECT_EQ(Vec3::Cross(Vec3::Right(), Vec3::Up()), Vec3::Forward());
    // Swapping the operands reverses the sign of the result.
    EXPECT_EQ(Vec3::Cross(Vec3::Forward(), Vec3::Up()), -Vec3::Right());
    EXPECT_EQ(Vec3::Dot({1.0f, 2.0f, 3.0f}, {4.0f, -5.0f, 6.0f}), 12.0f);
    EXPECT_EQ(Vec3::Scale({1.0f, 2.0f, 3.0f}, {4.0f, -5.0f, 6.0f}), Vec3(4.0f, -10.0f, 18.0f));
    EXPECT_FLOAT_EQ(Vec3::Distance({1.0f, 1.0f, 1.0f}, {4.0f, 5.0f, 1.0f}), 5.0f);
}

// A plain x ^ y would fail here: (1, 2) and (2, 1) would share a value, and (0, 0) and (-1, -1)
// would both give 0.
TEST(VecTest, CellKeysHashApart) {
    // Swapped, negated and large coordinates must all be different keys.
    const Vec2Int cells[] = {{0, 0},
                             {1, 2},
                             {2, 1},
                             {-1, 2},
                             {1, -2},
                             {-1, -1},
                             {0, 1},
                             {1, 0},
                             {INT32_MAX, INT32_MIN},
                             {INT32_MIN, INT32_MAX}};
    // The set holds the hash values and not the cells, so two cells with one hash leave it smaller
    // than the list. A set of cells would hide that, because it tells them apart by equality.
    std::unordered_set<size_t> hashes;
    for (Vec2Int cell : cells) {
        hashes.insert(std::hash<Vec2Int>{}(cell));
    }
    EXPECT_EQ(hashes.size(), std::size(cells));
    EXPECT_EQ(Vec2Int(1, 2) + Vec2Int(3, -4), Vec2Int(4, -2));
    EXPECT_EQ(Vec2Int(1, 2) - Vec2Int(3, -4), Vec2Int(-2, 6));
}

} // namespace
} // namespace tintrove

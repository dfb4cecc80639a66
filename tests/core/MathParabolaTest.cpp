// The flip arc: its straight part, its bump, and what happens past t = 1.
#include "core/MathParabola.h"

#include <gtest/gtest.h>

namespace tintrove {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(MathParabolaTest, PointsAlongTheArc) {
    const Vec3 start{1.0f, 0.5f, -2.0f};
    const Vec3 end{3.0f, 1.5f, 4.0f};
    struct Case {
        float Height;
        float T;
        Vec3 Expected;
    };
    const Case cases[] = {
        // Height 0 is the straight line.
        {0.0f, 0.0f, start},
        {0.0f, 0.25f, {1.5f, 0.75f, -0.5f}},
        {0.0f, 1.0f, end},
        // The bump vanishes at both ends and peaks at the middle.
        {2.0f, 0.0f, start},
        {2.0f, 1.0f, end},
        {2.0f, 0.5f, {2.0f, 1.0f + 2.0f, 1.0f}},
        // Past the end the line holds still while the bump goes negative.
        {2.0f, 1.2f, {3.0f, 1.5f - 0.96f * 2.0f, 4.0f}},
        {2.0f, -0.5f, {1.0f, 0.5f - 3.0f * 2.0f, -2.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "height " << c.Height << " t " << c.T);
        ExpectNear(MathParabola::Parabola(start, end, c.Height, c.T), c.Expected);
    }
}

TEST(MathParabolaTest, LevelEndsPeakAtHeight) {
    const Vec3 p = MathParabola::Parabola({0.0f, 0.7f, 0.0f}, {1.0f, 0.7f, 0.0f}, 1.0f, 0.5f);
    EXPECT_FLOAT_EQ(p.y, 1.7f);
}

} // namespace
} // namespace tintrove

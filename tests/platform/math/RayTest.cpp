// Tests for Ray and Plane: directions come out unit length, and a raycast hits,
// misses behind, or never meets a parallel plane.
#include "platform/math/Ray.h"

#include "MathTestHelpers.h"

#include <gtest/gtest.h>

namespace tintrove {
namespace {

// Because the constructor scales the direction to length 1, the argument of GetPoint is a distance
// from the origin.
TEST(RayTest, DirectionIsNormalisedAndPointsLieAlongIt) {
    const Ray ray({1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 5.0f});
    EXPECT_TRUE(VecNear(ray.Direction, Vec3::Forward()));
    // Two units along z from 3 gives 5; with the direction left at length 5 it would give 13.
    EXPECT_TRUE(VecNear(ray.GetPoint(2.0f), {1.0f, 2.0f, 5.0f}));
    EXPECT_TRUE(VecNear(ray.GetPoint(-1.0f), {1.0f, 2.0f, 2.0f}));
    EXPECT_TRUE(VecNear(Ray(Vec3::Zero(), {3.0f, 4.0f, 0.0f}).Direction, {0.6f, 0.8f, 0.0f}));
    // No direction stays no direction rather than becoming NaN.
    const Ray still({1.0f, 1.0f, 1.0f}, Vec3::Zero());
    EXPECT_EQ(still.Direction, Vec3::Zero());
    // With a zero direction, any distance leads back to the origin.
    EXPECT_EQ(still.GetPoint(5.0f), Vec3(1.0f, 1.0f, 1.0f));
}

// The constructor takes a normal and a point on the plane.
TEST(RayTest, PlaneStoresUnitNormalAndSignedOffset) {
    const Plane plane({0.0f, 3.0f, 0.0f}, {5.0f, 2.0f, -7.0f});
    EXPECT_TRUE(VecNear(plane.Normal, Vec3::Up()));
    // The offset is minus the dot product of the unit normal and the point: -(1 * 2) = -2. Using
    // the normal as passed in, of length 3, would give -6.
    EXPECT_FLOAT_EQ(plane.Distance, -2.0f);
}

// Raycast returns whether the plane lies at or ahead of the origin and writes the distance to
// enter. The slanted ray has unit direction (0, -0.6, 0.8), so from height 3 it needs 3 / 0.6 = 5.
TEST(RayTest, RaycastReportsHitsMissesAndParallelRays) {
    const Plane board(Vec3::Up(), Vec3::Zero());
    struct Case {
        const char* Name;
        Plane Target;
        Ray Probe;
        bool Hit;
        float Enter;
    };
    const Case cases[] = {
        {"straight down", board, Ray({2.0f, 10.0f, 3.0f}, -Vec3::Up()), true, 10.0f},
        // Enter is measured along the unit direction, not the one passed in.
        {"down, long direction", board, Ray({0.0f, 4.0f, 0.0f}, {0.0f, -8.0f, 0.0f}), true, 4.0f},
        {"slanted", board, Ray({0.0f, 3.0f, 0.0f}, {0.0f, -3.0f, 4.0f}), true, 5.0f},
        {"from below", board, Ray({0.0f, -2.0f, 0.0f}, Vec3::Up()), true, 2.0f},
        {"starting on it", board, Ray({1.0f, 0.0f, 1.0f}, -Vec3::Up()), true, 0.0f},
        {"raised plane", Plane(Vec3::Up(), {0.0f, 1.5f, 0.0f}),
         Ray({0.0f, 4.0f, 0.0f}, -Vec3::Up()), true, 2.5f},
        {"behind", board, Ray({0.0f, 10.0f, 0.0f}, Vec3::Up()), false, -10.0f},
        {"parallel above", board, Ray({0.0f, 1.0f, 0.0f}, Vec3::Right()), false, 0.0f},
        {"parallel in it", board, Ray(Vec3::Zero(), Vec3::Forward()), false, 0.0f},
        {"no direction", board, Ray({0.0f, 1.0f, 0.0f}, Vec3::Zero()), false, 0.0f},
        {"no normal", Plane(Vec3::Zero(), Vec3::Zero()), Ray({0.0f, 1.0f, 0.0f}, -Vec3::Up()),
         false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A value none of the cases expects, so a Raycast that returned false without writing
        // enter would be caught.
        float enter = 123.0f;
        EXPECT_EQ(c.Target.Raycast(c.Probe, enter), c.Hit);
        // Checked on misses too: a plane behind reports its negative distance, a parallel one 0.
        EXPECT_NEAR(enter, c.Enter, 1e-5f);
        if (c.Hit) {
            const Vec3 point = c.Probe.GetPoint(enter);
            // A point on the plane satisfies Dot(Normal, point) + Distance = 0, which ties
            // together the distance, GetPoint and the stored offset.
            EXPECT_NEAR(Vec3::Dot(c.Target.Normal, point) + c.Target.Distance, 0.0f, 1e-5f);
        }
    }
}

} // namespace
} // namespace tintrove

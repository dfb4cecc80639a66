// Tests for Quat: the turn direction of the left-handed scene, the order of
// Euler turns and their read-back, LookRotation's frames and the blends.
#include "platform/math/Quat.h"

#include "MathTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tintrove {
namespace {

// A positive turn about up carries forward to right, and the other axes follow the same sense, so
// a sign error in the half-angle sine would show in the first rows. The 180 row uses a vector off
// the axis: its y stays at 2 while x and z change sign.
TEST(QuatTest, AngleAxisTurnsVectorsTheSceneWay) {
    struct Case {
        float Degrees;
        Vec3 Axis;
        Vec3 Input;
        Vec3 Expected;
    };
    const Case cases[] = {
        {90.0f, Vec3::Up(), Vec3::Forward(), Vec3::Right()},
        {-90.0f, Vec3::Up(), Vec3::Forward(), -Vec3::Right()},
        {90.0f, Vec3::Right(), Vec3::Up(), Vec3::Forward()},
        {90.0f, Vec3::Forward(), Vec3::Right(), Vec3::Up()},
        {180.0f, Vec3::Up(), {1.0f, 2.0f, 3.0f}, {-1.0f, 2.0f, -3.0f}},
        {90.0f, {0.0f, 5.0f, 0.0f}, Vec3::Forward(), Vec3::Right()},   // axis length ignored
        {450.0f, Vec3::Up(), Vec3::Forward(), Vec3::Right()},          // whole turns drop out
        {30.0f, Vec3::Zero(), {1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f}}, // no axis: no turn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Degrees << " degrees");
        // Quat * Vec3 applies the turn to the vector. Checking the moved vector, not the four
        // numbers, pins the direction of the turn without caring about the quaternion's sign.
        EXPECT_TRUE(VecNear(Quat::AngleAxis(c.Degrees, c.Axis) * c.Input, c.Expected));
    }
    // The exact comparison asks for the identity's own four numbers, not just a turn too small for
    // VecNear to notice.
    EXPECT_EQ(Quat::AngleAxis(30.0f, Vec3::Zero()), Quat::Identity());
}

TEST(QuatTest, DefaultIsIdentityAndEqualityIsExact) {
    EXPECT_EQ(Quat(), Quat::Identity());
    EXPECT_EQ(Quat(0.0f, 0.0f, 0.0f, 1.0f), Quat::Identity());
    // The same rotation, but not the same four numbers.
    EXPECT_NE(Quat(0.0f, 0.0f, 0.0f, -1.0f), Quat::Identity());
    // The tolerance of 0 means the identity must hand the vector back without any rounding.
    EXPECT_TRUE(VecNear(Quat::Identity() * Vec3{1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f}, 0.0f));
}

// Euler takes degrees as x, y, z but applies them in the order z, x, y. Swapping any two of the
// turns gives a different rotation for most inputs, so the checks go from a case worked by hand to
// a product of single-axis turns.
TEST(QuatTest, EulerTurnsAboutZThenXThenY) {
    // Pitching forward to point down, then yawing, leaves it pointing down;
    // yawing first would not.
    const Quat both = Quat::Euler(90.0f, 90.0f, 0.0f);
    // The x turn takes forward to down, and down lies on the y axis, so the yaw cannot move it.
    EXPECT_TRUE(VecNear(both * Vec3::Forward(), -Vec3::Up()));
    // Right lies on the x axis, so the pitch leaves it alone and only the yaw acts, taking it a
    // quarter turn on from right to back.
    EXPECT_TRUE(VecNear(both * Vec3::Right(), -Vec3::Forward()));
    const Vec3 inputs[] = {Vec3::Forward(), Vec3::Right(), Vec3::Up(), {1.0f, -2.0f, 3.0f}};
    for (Vec3 v : inputs) {
        // Applying x to the vector first and y to the result must equal the single combined
        // quaternion. Here z is 0, so only the order of x and y is tested.
        EXPECT_TRUE(VecNear(both * v,
                            Quat::Euler(0.0f, 90.0f, 0.0f) * (Quat::Euler(90.0f, 0.0f, 0.0f) * v)));
    }

    // These rows go from one axis alone to all three together, then to negative angles and angles
    // beyond a half or a whole turn.
    const Vec3 angles[] = {{30.0f, 0.0f, 0.0f},
                           {0.0f, 0.0f, 45.0f},
                           {10.0f, 20.0f, 30.0f},
                           {-70.0f, 135.0f, 80.0f},
                           {200.0f, -30.0f, 400.0f}};
    for (Vec3 a : angles) {
        SCOPED_TRACE(testing::PrintToString(a));
        // In a quaternion product the rightmost factor reaches the vector first, so z stands last
        // here and y stands first.
        const Quat expected = Quat::AngleAxis(a.y, Vec3::Up()) *
                              Quat::AngleAxis(a.x, Vec3::Right()) *
                              Quat::AngleAxis(a.z, Vec3::Forward());
        // SameRotation rather than equality, because the two sides may round differently and may
        // come out with opposite signs.
        EXPECT_TRUE(SameRotation(Quat::Euler(a.x, a.y, a.z), expected));
        // The Vec3 overload has to agree bit for bit with the one taking three floats, so code can
        // switch between them freely.
        EXPECT_EQ(Quat::Euler(a), Quat::Euler(a.x, a.y, a.z));
    }
}

// EulerAngles need not return the angles that went in, only angles for the same rotation with each
// one brought into [0, 360). For example, x = -1000 reads back as 80 after three added turns, and
// y = 1000 as 280 after two are removed.
TEST(QuatTest, EulerAnglesRoundTripsIntoZeroTo360) {
    struct Case {
        Vec3 Input;
        Vec3 Expected;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {{10.0f, 20.0f, 30.0f}, {10.0f, 20.0f, 30.0f}},
        {{-30.0f, 45.0f, -60.0f}, {330.0f, 45.0f, 300.0f}},
        {{45.0f, 400.0f, 725.0f}, {45.0f, 40.0f, 5.0f}},
        {{-45.0f, -90.0f, -180.0f}, {315.0f, 270.0f, 180.0f}},
        {{300.0f, 720.0f, -720.0f}, {300.0f, 0.0f, 0.0f}},
        {{80.0f, 190.0f, -170.0f}, {80.0f, 190.0f, 190.0f}},
        {{30.0f, 180.0f, 180.0f}, {30.0f, 180.0f, 180.0f}},
        {{0.0f, -0.0005f, 0.0f}, {0.0f, 359.9995f, 0.0f}},
        {{89.0f, 10.0f, 20.0f}, {89.0f, 10.0f, 20.0f}},
        {{-89.0f, -179.0f, 359.5f}, {271.0f, 181.0f, 359.5f}},
        {{-1000.0f, 1000.0f, 3600.0f}, {80.0f, 280.0f, 0.0f}},
        // x beyond +-90 reads back as the equal rotation (180 - x, y + 180, z + 180).
        {{120.0f, 30.0f, 40.0f}, {60.0f, 210.0f, 220.0f}},
        {{180.0f, 0.0f, 0.0f}, {0.0f, 180.0f, 180.0f}},
        {{-120.0f, 0.0f, 0.0f}, {300.0f, 180.0f, 180.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Input));
        const Vec3 read = Quat::Euler(c.Input).EulerAngles();
        for (float angle : {read.x, read.y, read.z}) {
            // The range is half open, so 360 itself is a failure. Floats near 360 are about 3e-5
            // apart, so adding 360 to a tiny negative angle such as -1e-6 gives exactly 360, and
            // wrapping by addition alone would break the next check.
            EXPECT_GE(angle, 0.0f);
            EXPECT_LT(angle, 360.0f);
        }
        // AngleGap measures around the circle, so a read of 359.9999 against an expected 0 counts
        // as 0.0001 off and not as nearly a whole turn.
        EXPECT_LT(AngleGap(read.x, c.Expected.x), 1e-3f) << read.x;
        EXPECT_LT(AngleGap(read.y, c.Expected.y), 1e-3f) << read.y;
        EXPECT_LT(AngleGap(read.z, c.Expected.z), 1e-3f) << read.z;
    }
}

// At x = +-90 many pairs of y and z describe one rotation, so the read-back needs a fixed choice:
// z becomes 0 and y takes the whole turn. Input (90, 50, 20) therefore reads as y = 50 - 20 = 30,
// and (-90, 50, 20) as y = 50 + 20 = 70.
TEST(QuatTest, EulerAnglesAtGimbalLockPutsTheWholeTurnIntoY) {
    struct Case {
        Vec3 Input;
        Vec3 Expected;
    };
    // Pitched straight down, y and z turn about the same line, so only y - z
    // counts; straight up, only y + z.
    const Case cases[] = {
        {{90.0f, 30.0f, 0.0f}, {90.0f, 30.0f, 0.0f}},
        {{90.0f, 50.0f, 20.0f}, {90.0f, 30.0f, 0.0f}},
        {{90.0f, 0.0f, -40.0f}, {90.0f, 40.0f, 0.0f}},
        {{450.0f, 0.0f, 0.0f}, {90.0f, 0.0f, 0.0f}},
        {{-90.0f, 50.0f, 20.0f}, {270.0f, 70.0f, 0.0f}},
        {{270.0f, 10.0f, 0.0f}, {270.0f, 10.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Input));
        const Vec3 read = Quat::Euler(c.Input).EulerAngles();
        EXPECT_LT(AngleGap(read.x, c.Expected.x), 1e-3f) << read.x;
        EXPECT_LT(AngleGap(read.y, c.Expected.y), 1e-3f) << read.y;
        // Exactly 0, with no tolerance: z is set by the rule for the lock and is not the result of
        // a calculation that happens to come out small.
        EXPECT_EQ(read.z, 0.0f);
        // Matching angles are not enough, so the read-back is also turned into a quaternion again
        // and compared with the rotation it came from.
        EXPECT_TRUE(SameRotation(Quat::Euler(read), Quat::Euler(c.Input)));
    }
    // Float rounding leaves a lock reached by arithmetic a few 1e-8 off in
    // cos(x); that must still count as locked rather than split by the noise.
    const Quat locked = Quat::Euler(90.0f, 50.0f, 20.0f);
    // Each pass moves one component by a single float step and leaves the other three alone, which
    // covers the smallest error arithmetic can leave in any of them.
    for (int component = 0; component < 4; ++component) {
        // Starting again from the locked value keeps the steps from adding up over the passes.
        Quat nudged = locked;
        float* parts[] = {&nudged.x, &nudged.y, &nudged.z, &nudged.w};
        *parts[component] = std::nextafter(*parts[component], 2.0f);
        // The nudged quaternion is read without being normalised first, so EulerAngles has to cope
        // with a length very slightly off 1.
        const Vec3 read = nudged.EulerAngles();
        EXPECT_TRUE(VecNear(read, {90.0f, 30.0f, 0.0f}, 1e-3f)) << "component " << component;
    }
    // Just off the lock the split may differ, but the rotation must survive.
    for (float x : {89.99f, 89.9999f, 90.0001f, -89.9999f, -90.001f}) {
        // The values lie on both sides of 90 and -90. Past 90 the equal rotation with y and z
        // shifted by 180 comes into play, so comparing single angles here would fail for correct
        // results.
        const Quat q = Quat::Euler(x, 25.0f, -35.0f);
        EXPECT_TRUE(SameRotation(Quat::Euler(q.EulerAngles()), q)) << x;
    }
}

// LookRotation takes forward as the exact aim and up only as a hint for the roll. Only the part of
// up at right angles to forward counts: with forward along z, an up of (0, 1, 1) loses its z part
// and acts like (0, 1, 0). The remaining rows fix the answers for inputs that leave the roll or
// the aim undefined.
TEST(QuatTest, LookRotationAimsForwardAndKeepsUpClose) {
    struct Case {
        Vec3 Forward;
        Vec3 Up;
        Quat Expected;
    };
    const Case cases[] = {
        {Vec3::Forward(), Vec3::Up(), Quat::Identity()},
        {Vec3::Right(), Vec3::Up(), Quat::AngleAxis(90.0f, Vec3::Up())},
        {{1.0f, 0.0f, 1.0f}, Vec3::Up(), Quat::AngleAxis(45.0f, Vec3::Up())},
        {{0.0f, 0.0f, -3.0f}, Vec3::Up(), Quat::AngleAxis(180.0f, Vec3::Up())},
        // A camera over the board looking down, the top of the screen to +z.
        {-Vec3::Up(), Vec3::Forward(), Quat::Euler(90.0f, 0.0f, 0.0f)},
        // Up leaning towards forward is straightened, not followed.
        {{0.0f, 0.0f, 5.0f}, {0.0f, 1.0f, 1.0f}, Quat::Identity()},
        // Up to the right rolls the view.
        {Vec3::Forward(), Vec3::Right(), Quat::Euler(0.0f, 0.0f, -90.0f)},
        // Up parallel to forward, or missing: world up takes its place.
        {Vec3::Right(), Vec3::Right(), Quat::AngleAxis(90.0f, Vec3::Up())},
        {Vec3::Forward(), Vec3::Zero(), Quat::Identity()},
        // Vertical forward with world up: x stays on world right.
        {-Vec3::Up(), Vec3::Up(), Quat::Euler(90.0f, 0.0f, 0.0f)},
        {Vec3::Up(), Vec3::Up(), Quat::Euler(-90.0f, 0.0f, 0.0f)},
        {Vec3::Zero(), Vec3::Up(), Quat::Identity()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "forward " << testing::PrintToString(c.Forward) << " up "
                                        << testing::PrintToString(c.Up));
        const Quat q = Quat::LookRotation(c.Forward, c.Up);
        EXPECT_TRUE(SameRotation(q, c.Expected));
        // Forward vectors of length 3 and 5 are among the cases, and their length must not leak
        // into the quaternion.
        EXPECT_NEAR(Quat::Dot(q, q), 1.0f, 1e-5f);
        // A zero forward gives the identity, which still aims along +z, while the normalised zero
        // vector stays zero, so the aim check would fail for that row.
        if (c.Forward != Vec3::Zero()) {
            EXPECT_TRUE(VecNear(q * Vec3::Forward(), c.Forward.Normalized()));
        }
    }
    // Leaving out the second argument means world up, with exactly the same result.
    EXPECT_EQ(Quat::LookRotation(Vec3::Right()), Quat::LookRotation(Vec3::Right(), Vec3::Up()));
}

// A quaternion and its inverse are multiplied in both orders across these checks, and inputs of
// length other than 1 are covered as well as the zero quaternion.
TEST(QuatTest, InverseAndNormalizedUndoAndRescale) {
    const Quat q = Quat::Euler(10.0f, -70.0f, 130.0f);
    EXPECT_TRUE(SameRotation(q * Quat::Inverse(q), Quat::Identity()));
    // The brackets matter: q moves the vector first, and the inverse then has to bring it back to
    // where it was.
    EXPECT_TRUE(VecNear(Quat::Inverse(q) * (q * Vec3{1.0f, 2.0f, 3.0f}), {1.0f, 2.0f, 3.0f}));
    // Inverse divides by the squared length, so it undoes a non-unit one too.
    const Quat doubled{2.0f * q.x, 2.0f * q.y, 2.0f * q.z, 2.0f * q.w};
    // The doubled quaternion has squared length 4. Its conjugate is twice that of q, and divided
    // by 4 it is half, which cancels the factor 2 in the product.
    EXPECT_TRUE(SameRotation(Quat::Inverse(doubled) * doubled, Quat::Identity()));
    EXPECT_TRUE(SameRotation(doubled.Normalized(), q));
    EXPECT_TRUE(SameRotation(Quat(1.0f, 1.0f, 1.0f, 1.0f).Normalized(), {0.5f, 0.5f, 0.5f, 0.5f}));

    // A zero quaternion has no length to divide by, so both operations fall back to the identity
    // where a plain division would give NaN.
    const Quat zero{0.0f, 0.0f, 0.0f, 0.0f};
    EXPECT_EQ(zero.Normalized(), Quat::Identity());
    EXPECT_EQ(Quat::Inverse(zero), Quat::Identity());
    // 5 + 12 + 21 + 32 = 70, which shows that w takes part in the sum along with x, y and z.
    EXPECT_FLOAT_EQ(Quat::Dot(Quat(1.0f, 2.0f, 3.0f, 4.0f), Quat(5.0f, 6.0f, 7.0f, 8.0f)), 70.0f);
}

// The angle lies between 0 and 180 degrees, whichever signs or lengths the two quaternions have.
// Turns of 170 and -170 differ by 340, so the short way round is 20; a quaternion and its negation
// are 0 apart; and one of length 2 measures like its unit form.
TEST(QuatTest, AngleIsTheShortestTurnBetween) {
    const Quat q = Quat::Euler(20.0f, 40.0f, 60.0f);
    struct Case {
        Quat A;
        Quat B;
        float Expected;
    };
    const Case cases[] = {
        {Quat::Identity(), Quat::AngleAxis(90.0f, Vec3::Up()), 90.0f},
        {Quat::AngleAxis(170.0f, Vec3::Up()), Quat::AngleAxis(-170.0f, Vec3::Up()), 20.0f},
        {Quat::Identity(), Quat::AngleAxis(180.0f, Vec3::Right()), 180.0f},
        {q, {-q.x, -q.y, -q.z, -q.w}, 0.0f},
        {q, q * Quat::AngleAxis(35.0f, {1.0f, 1.0f, 0.0f}), 35.0f},
        {Quat::Identity(), Quat::AngleAxis(0.01f, Vec3::Up()), 0.01f},
        {{0.0f, 0.0f, 0.0f, 2.0f}, Quat::AngleAxis(60.0f, Vec3::Forward()), 60.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Quat::Angle(c.A, c.B), c.Expected, 1e-4f) << c.Expected;
        // Swapping the arguments must not change the result or its sign.
        EXPECT_NEAR(Quat::Angle(c.B, c.A), c.Expected, 1e-4f) << c.Expected;
    }
    // A tight limit for a tiny turn. The cosine of its half angle is about 1 - 4e-9, which rounds
    // to 1 in a float, so taking the arc cosine of a float dot product would report 0 here.
    EXPECT_NEAR(Quat::Angle(Quat::Identity(), Quat::AngleAxis(0.01f, Vec3::Up())), 0.01f, 1e-6f);
}

TEST(QuatTest, SlerpRunsAtEvenSpeedOnTheShortArc) {
    const Quat a = Quat::AngleAxis(20.0f, Vec3::Up());
    const Quat b = Quat::AngleAxis(100.0f, Vec3::Up());
    struct Case {
        float T;
        float ExpectedDegrees;
    };
    const Case cases[] = {{0.0f, 20.0f},  {0.25f, 40.0f}, {0.5f, 60.0f},
                          {1.0f, 100.0f}, {-0.5f, 20.0f}, {1.5f, 100.0f}};
    for (const Case& c : cases) {
        EXPECT_TRUE(
            SameRotation(Quat::Slerp(a, b, c.T), Quat::AngleAxis(c.ExpectedDegrees, Vec3::Up())))
            << "t = " << c.T;
    }
    EXPECT_TRUE(
        SameRotation(Quat::Slerp(Quat::Identity(), Quat::AngleAxis(90.0f, Vec3::Right()), 0.5f),
                     Quat::AngleAxis(45.0f, Vec3::Right())));

    // 170 and -170 are 20 apart through 180, whichever sign b carries.
    const Quat from = Quat::AngleAxis(170.0f, Vec3::Up());
    const Quat to = Quat::AngleAxis(-170.0f, Vec3::Up());
    const Quat half = Quat::AngleAxis(180.0f, Vec3::Up());
    // The midpoint distinguishes the two arcs clearly: the short one passes through 180 degrees,
    // the long one through 0.
    EXPECT_TRUE(SameRotation(Quat::Slerp(from, to, 0.5f), half));
    // Negating all four numbers leaves the rotation as it was but turns the dot product's sign
    // around, so a blend that ignored that sign would take the long arc.
    EXPECT_TRUE(SameRotation(Quat::Slerp(from, {-to.x, -to.y, -to.z, -to.w}, 0.5f), half));

    // Nearly equal ends still give a unit quaternion between them.
    const Quat near = Quat::AngleAxis(20.0001f, Vec3::Up());
    // Slerp weights are usually divided by the sine of the angle between the ends, which almost
    // vanishes when they are 0.0001 degrees apart, so this checks that the result keeps its length
    // and place.
    const Quat mid = Quat::Slerp(a, near, 0.5f);
    EXPECT_NEAR(Quat::Dot(mid, mid), 1.0f, 1e-6f);
    EXPECT_TRUE(SameRotation(mid, a));
}

// Lerp shares its ends, its clamping of t and its choice of the short arc with Slerp, but between
// the ends its speed is not promised to be even.
TEST(QuatTest, LerpBlendsOnTheShortArcAndNormalises) {
    const Quat a = Quat::AngleAxis(20.0f, Vec3::Up());
    const Quat b = Quat::AngleAxis(100.0f, Vec3::Up());
    EXPECT_TRUE(SameRotation(Quat::Lerp(a, b, 0.0f), a));
    EXPECT_TRUE(SameRotation(Quat::Lerp(a, b, 1.0f), b));
    EXPECT_TRUE(SameRotation(Quat::Lerp(a, b, -3.0f), a));
    EXPECT_TRUE(SameRotation(Quat::Lerp(a, b, 7.0f), b));
    // Halfway between equal-length ends is the true midpoint.
    EXPECT_TRUE(SameRotation(Quat::Lerp(a, b, 0.5f), Quat::AngleAxis(60.0f, Vec3::Up())));
    // Only the length is checked at a quarter. The plain sum of 0.75 a and 0.25 b has a squared
    // length of about 0.91, and once rescaled it stands near 39.4 degrees, not the 40 that Slerp
    // gives.
    const Quat quarter = Quat::Lerp(a, b, 0.25f);
    EXPECT_NEAR(Quat::Dot(quarter, quarter), 1.0f, 1e-6f);

    const Quat from = Quat::AngleAxis(170.0f, Vec3::Up());
    const Quat to = Quat::AngleAxis(-170.0f, Vec3::Up());
    const Quat half = Quat::AngleAxis(180.0f, Vec3::Up());
    EXPECT_TRUE(SameRotation(Quat::Lerp(from, to, 0.5f), half));
    EXPECT_TRUE(SameRotation(Quat::Lerp(from, {-to.x, -to.y, -to.z, -to.w}, 0.5f), half));
}

// The limit is in degrees and may be negative, which turns away from the target. With the target
// at 90, a limit of -500 stops at -90, exactly 180 from the target, since going further would
// bring it closer again.
TEST(QuatTest, RotateTowardsStepsByAtMostTheLimit) {
    const Quat to = Quat::AngleAxis(90.0f, Vec3::Up());
    struct Case {
        float MaxDegrees;
        float ExpectedDegrees;
    };
    const Case cases[] = {
        {0.0f, 0.0f},    {30.0f, 30.0f},   {89.0f, 89.0f},    {90.0f, 90.0f},
        {500.0f, 90.0f}, {-30.0f, -30.0f}, {-500.0f, -90.0f}, // backwards stops facing away
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(SameRotation(Quat::RotateTowards(Quat::Identity(), to, c.MaxDegrees),
                                 Quat::AngleAxis(c.ExpectedDegrees, Vec3::Up())))
            << c.MaxDegrees;
    }
    // Reaching the target lands on it exactly, so a follower can stop.
    EXPECT_EQ(Quat::RotateTowards(Quat::Identity(), to, 90.0f), to);
    // Start and target coincide, so the angle between them is 0 and must not end up as a divisor.
    EXPECT_EQ(Quat::RotateTowards(to, to, 10.0f), to);
}

} // namespace
} // namespace tintrove

// Tests for Mat4: the column-major layout, TRS against turning by the
// quaternion, products, the inverse and its failure on singular matrices, and
// where the projections put the view volume's faces.
#include "platform/math/Mat4.h"

#include "MathTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace tintrove {
namespace {

::testing::AssertionResult MatNear(const Mat4& actual, const Mat4& expected, float tolerance) {
    // Entry i lies in row i % 4 and column i / 4, so a mismatch at index 13 is reported as (1, 3).
    for (int i = 0; i < 16; ++i) {
        // Written as a negated <= so that a NaN entry fails: a comparison with NaN is false, and a
        // plain > would let it pass.
        if (!(std::abs(actual.m[i] - expected.m[i]) <= tolerance)) {
            return ::testing::AssertionFailure() << "entry (" << i % 4 << ", " << i / 4 << ") is "
                                                 << actual.m[i] << ", expected " << expected.m[i];
        }
    }
    return ::testing::AssertionSuccess();
}

// a * b against the identity, in double, allowing each entry the rounding
// that its terms carry: a large translation cancelling out in the product
// leaves an error that depends on its size, not on the inverse being wrong.
::testing::AssertionResult ProductIsIdentity(const Mat4& a, const Mat4& b) {
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            double sum = 0.0;
            double magnitude = 0.0;
            for (int k = 0; k < 4; ++k) {
                // Widening one factor is enough to make the product a double; the sum then adds no
                // float rounding of its own.
                const double term = static_cast<double>(a.At(row, k)) * b.At(k, col);
                sum += term;
                magnitude += std::abs(term);
            }
            const double expected = row == col ? 1.0 : 0.0;
            // Terms of 100 and -100 cancel to 0 but have magnitude 200, which allows an error of
            // about 2e-4. The + 1.0 keeps some allowance where the terms are all zero.
            if (!(std::abs(sum - expected) <= 1e-6 * (magnitude + 1.0))) {
                return ::testing::AssertionFailure()
                       << "entry (" << row << ", " << col << ") of the product is " << sum;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

struct TrsCase {
    Vec3 T;
    Quat R;
    Vec3 S;
};

// Shared by the TRS, inverse and view tests. Scales must stay nonzero on each axis, or the inverse
// test would meet a singular matrix; the view test uses just T and R.
const TrsCase TrsCases[] = {
    {Vec3::Zero(), Quat::Identity(), Vec3::One()},
    {{1.0f, 2.0f, 3.0f}, Quat::Identity(), Vec3::One()},
    {Vec3::Zero(), Quat::AngleAxis(90.0f, Vec3::Up()), Vec3::One()},
    {{-4.0f, 0.5f, 10.0f}, Quat::Euler(30.0f, -60.0f, 110.0f), {2.0f, 0.5f, 3.0f}},
    {{0.0f, 7.0f, 0.0f}, Quat::Euler(90.0f, 0.0f, 0.0f), {-1.0f, 1.0f, 1.0f}}, // mirrored
    {{100.0f, -50.0f, 25.0f}, Quat::Euler(5.0f, 170.0f, -20.0f), {0.01f, 0.01f, 0.01f}},
};

TEST(Mat4Test, LayoutIsColumnMajor) {
    Mat4 mat;
    // Later tests lean on this: they start from a default Mat4 and change single entries of what
    // they take to be the identity.
    EXPECT_EQ(mat, Mat4::Identity());
    // Row 1 of column 3 is stored at 3 * 4 + 1 = 13.
    mat.At(1, 3) = 5.0f;
    EXPECT_EQ(mat.m[13], 5.0f);
    // The translation sits in the last column, m[12..14].
    const Mat4 moved = Mat4::TRS({1.0f, 2.0f, 3.0f}, Quat::Identity(), Vec3::One());
    EXPECT_EQ(moved.m[12], 1.0f);
    EXPECT_EQ(moved.m[13], 2.0f);
    EXPECT_EQ(moved.m[14], 3.0f);
    EXPECT_EQ(moved.At(3, 3), 1.0f);
    // Transposing swaps row and column, so the x translation moves from (0, 3) to (3, 0).
    EXPECT_EQ(moved.Transpose().At(3, 0), 1.0f);
    EXPECT_EQ(moved.Transpose().Transpose(), moved);
}

TEST(Mat4Test, TrsScalesThenRotatesThenMoves) {
    const Vec3 inputs[] = {Vec3::Zero(), Vec3::Right(), {1.0f, -2.0f, 3.0f}};
    for (const TrsCase& c : TrsCases) {
        const Mat4 mat = Mat4::TRS(c.T, c.R, c.S);
        for (Vec3 p : inputs) {
            // The expected point is worked out with the quaternion and no matrix, so a mistake in
            // how TRS builds its entries cannot cancel itself out.
            const Vec3 expected = c.T + c.R * Vec3::Scale(c.S, p);
            EXPECT_TRUE(VecNear(mat.MultiplyPoint3x4(p), expected, 1e-4f));
            EXPECT_TRUE(VecNear(mat.MultiplyPoint(p), expected, 1e-4f));
            // Directions take the scale and the turn but not the translation, so c.T is left out
            // here.
            EXPECT_TRUE(VecNear(mat.MultiplyVector(p), c.R * Vec3::Scale(c.S, p), 1e-4f));
        }
    }
}

TEST(Mat4Test, ProductAppliesTheRightFactorFirst) {
    const Mat4 a = Mat4::TRS({1.0f, 0.0f, 0.0f}, Quat::AngleAxis(90.0f, Vec3::Up()), Vec3::One());
    const Mat4 b = Mat4::TRS({0.0f, 0.0f, 2.0f}, Quat::Identity(), {2.0f, 2.0f, 2.0f});
    const Vec3 p{1.0f, 1.0f, 1.0f};
    EXPECT_TRUE(VecNear((a * b).MultiplyPoint(p), a.MultiplyPoint(b.MultiplyPoint(p))));
    // b first: (2, 2, 4), then turned to (4, 2, -2) and moved to (5, 2, -2).
    EXPECT_TRUE(VecNear((a * b).MultiplyPoint(p), {5.0f, 2.0f, -2.0f}));
    EXPECT_EQ(a * Mat4::Identity(), a);
}

TEST(Mat4Test, InverseUndoesInvertibleMatrices) {
    std::vector<Mat4> matrices;
    for (const TrsCase& c : TrsCases) {
        matrices.push_back(Mat4::TRS(c.T, c.R, c.S));
    }
    // A perspective matrix does not end in the row 0, 0, 0, 1, so an inverse that handled only
    // affine matrices would fail on it.
    matrices.push_back(Mat4::Perspective(60.0f, 16.0f / 9.0f, 0.3f, 1000.0f));
    matrices.push_back(Mat4::Orthographic(-8.0f, 8.0f, -4.5f, 4.5f, -10.0f, 10.0f));
    // No structure at all, and a zero in the first pivot's place.
    matrices.push_back({{0.0f, 3.0f, -1.0f, 2.0f, 4.0f, 1.0f, 0.5f, -2.0f, 1.0f, -1.0f, 2.0f, 0.0f,
                         3.0f, 0.0f, 1.0f, 1.0f}});
    for (size_t i = 0; i < matrices.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "matrix " << i);
        // Starts as the opposite of the expected answer, so a call that never writes the flag
        // fails the test.
        bool ok = false;
        const Mat4 inverse = matrices[i].Inverse(&ok);
        EXPECT_TRUE(ok);
        // The product is checked from both sides, because rounding can differ between the two
        // orders.
        EXPECT_TRUE(ProductIsIdentity(inverse, matrices[i]));
        EXPECT_TRUE(ProductIsIdentity(matrices[i], inverse));
    }
}

TEST(Mat4Test, InverseOfSingularMatrixFailsWithIdentity) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The rest of this matrix is the identity, so the one NaN alone must make the inverse fail.
    Mat4 withNan;
    withNan.At(2, 1) = nan;
    // Two equal rows make the determinant zero although no row or column is itself zero, which a
    // check for empty rows would miss.
    Mat4 repeatedRow = Mat4::TRS({1.0f, 2.0f, 3.0f}, Quat::Euler(10.0f, 20.0f, 30.0f), Vec3::One());
    for (int col = 0; col < 4; ++col) {
        repeatedRow.At(2, col) = repeatedRow.At(0, col);
    }
    Mat4 zero;
    // The zeros have to be written out, since a default Mat4 is the identity.
    for (float& value : zero.m) {
        value = 0.0f;
    }
    // The second case scales y by zero and so flattens space onto a plane, which no matrix can
    // undo.
    const Mat4 cases[] = {
        zero,
        Mat4::TRS({1.0f, 2.0f, 3.0f}, Quat::Euler(10.0f, 20.0f, 30.0f), {1.0f, 0.0f, 1.0f}),
        repeatedRow,
        withNan,
    };
    for (const Mat4& mat : cases) {
        bool ok = true;
        EXPECT_EQ(mat.Inverse(&ok), Mat4::Identity());
        EXPECT_FALSE(ok);
    }
}

TEST(Mat4Test, PerspectiveMapsTheFrustumOntoTheClipCube) {
    struct Case {
        float FovY;
        float Aspect;
        float Near;
        float Far;
    };
    const Case cases[] = {{60.0f, 16.0f / 9.0f, 0.3f, 1000.0f},
                          {90.0f, 1.0f, 1.0f, 10.0f},
                          {30.0f, 0.5f, 0.01f, 50.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fov " << c.FovY << " aspect " << c.Aspect);
        bool ok = false;
        const Mat4 proj = Mat4::Perspective(c.FovY, c.Aspect, c.Near, c.Far, &ok);
        ASSERT_TRUE(ok);
        // Half the vertical angle in radians: FovY / 2 * pi / 180 is FovY * pi / 360. At 90
        // degrees this is tan(45°) = 1, so the view reaches as far up as it does forward.
        const float halfHeight = std::tan(c.FovY * std::numbers::pi_v<float> / 360.0f);
        for (float depth : {c.Near, c.Far}) {
            const float expectedZ = depth == c.Near ? -1.0f : 1.0f;
            // The centre, and the top-right corner of the visible rectangle.
            EXPECT_TRUE(
                VecNear(proj.MultiplyPoint({0.0f, 0.0f, depth}), {0.0f, 0.0f, expectedZ}, 1e-4f));
            // The visible rectangle grows with depth: at 90 degrees and aspect 1, the corner at
            // depth 10 is (10, 10, 10).
            const Vec3 corner{halfHeight * c.Aspect * depth, halfHeight * depth, depth};
            EXPECT_TRUE(VecNear(proj.MultiplyPoint(corner), {1.0f, 1.0f, expectedZ}, 1e-4f));
            // Negating the corner also turns its depth to -depth; adding 2 * depth brings it back
            // to the same plane, which leaves the bottom-left corner.
            EXPECT_TRUE(VecNear(proj.MultiplyPoint(-corner + Vec3{0.0f, 0.0f, 2.0f * depth}),
                                {-1.0f, -1.0f, expectedZ}, 1e-4f));
        }
        // Between the planes depth lies strictly inside.
        const float middle = proj.MultiplyPoint({0.0f, 0.0f, (c.Near + c.Far) * 0.5f}).z;
        // Only the bounds are checked because depth is not spread evenly: with planes at 1 and 10,
        // the midpoint 5.5 lands near 0.82, not at 0.
        EXPECT_GT(middle, -1.0f);
        EXPECT_LT(middle, 1.0f);
    }
}

TEST(Mat4Test, ProjectionsRejectEmptyOrInvertedVolumes) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float FovY;
        float Aspect;
        float Near;
        float Far;
    };
    // An angle must lie strictly between 0 and 180, the aspect must be positive, near must be
    // above zero and far beyond near. Infinite or NaN input is refused as well.
    const Case perspective[] = {
        {0.0f, 1.0f, 0.1f, 10.0f},   {180.0f, 1.0f, 0.1f, 10.0f}, {-60.0f, 1.0f, 0.1f, 10.0f},
        {60.0f, 0.0f, 0.1f, 10.0f},  {60.0f, -1.0f, 0.1f, 10.0f}, {60.0f, 1.0f, 0.0f, 10.0f},
        {60.0f, 1.0f, -1.0f, 10.0f}, {60.0f, 1.0f, 10.0f, 10.0f}, {60.0f, 1.0f, 10.0f, 1.0f},
        {nan, 1.0f, 0.1f, 10.0f},    {60.0f, inf, 0.1f, 10.0f},   {60.0f, 1.0f, 0.1f, inf},
    };
    for (const Case& c : perspective) {
        bool ok = true;
        EXPECT_EQ(Mat4::Perspective(c.FovY, c.Aspect, c.Near, c.Far, &ok), Mat4::Identity());
        EXPECT_FALSE(ok) << c.FovY << " " << c.Aspect << " " << c.Near << " " << c.Far;
    }
    struct Box {
        float Left, Right, Bottom, Top, Near, Far;
    };
    // The first three boxes have no width, height or depth in turn, the last two a limit that is
    // not finite. Near at 0 is not the reason they fail: the inverse test uses an orthographic box
    // that starts at -10.
    const Box boxes[] = {{1.0f, 1.0f, -1.0f, 1.0f, 0.0f, 1.0f},
                         {-1.0f, 1.0f, 2.0f, 2.0f, 0.0f, 1.0f},
                         {-1.0f, 1.0f, -1.0f, 1.0f, 3.0f, 3.0f},
                         {-1.0f, nan, -1.0f, 1.0f, 0.0f, 1.0f},
                         {-1.0f, 1.0f, -inf, 1.0f, 0.0f, 1.0f}};
    for (const Box& b : boxes) {
        bool ok = true;
        EXPECT_EQ(Mat4::Orthographic(b.Left, b.Right, b.Bottom, b.Top, b.Near, b.Far, &ok),
                  Mat4::Identity());
        EXPECT_FALSE(ok);
    }
}

TEST(Mat4Test, OrthographicMapsTheBoxOntoTheClipCube) {
    bool ok = false;
    // The box is off centre on all three axes, so a projection that only scaled and forgot to
    // shift would fail.
    const Mat4 proj = Mat4::Orthographic(-2.0f, 6.0f, -1.0f, 3.0f, 0.5f, 20.0f, &ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(VecNear(proj.MultiplyPoint({-2.0f, -1.0f, 0.5f}), {-1.0f, -1.0f, -1.0f}));
    EXPECT_TRUE(VecNear(proj.MultiplyPoint({6.0f, 3.0f, 20.0f}), {1.0f, 1.0f, 1.0f}));
    // The middle of the box: (-2 + 6) / 2 = 2, (-1 + 3) / 2 = 1 and (0.5 + 20) / 2 = 10.25.
    EXPECT_TRUE(VecNear(proj.MultiplyPoint({2.0f, 1.0f, 10.25f}), {0.0f, 0.0f, 0.0f}));
}

TEST(Mat4Test, WorldToViewPutsTheCameraAtTheOriginLookingAlongZ) {
    // A camera over the board looking down, the top of the screen towards +z.
    const Vec3 position{0.0f, 10.0f, 0.0f};
    const Quat rotation = Quat::LookRotation(-Vec3::Up(), Vec3::Forward());
    const Mat4 view = Mat4::WorldToView(position, rotation);
    EXPECT_TRUE(VecNear(view.MultiplyPoint(position), Vec3::Zero()));
    // The world origin lies 10 units below the camera, straight ahead of it, and view depth grows
    // forwards, so it lands at z = +10.
    EXPECT_TRUE(VecNear(view.MultiplyPoint(Vec3::Zero()), {0.0f, 0.0f, 10.0f}));
    EXPECT_TRUE(VecNear(view.MultiplyPoint({0.0f, 0.0f, 1.0f}), {0.0f, 1.0f, 10.0f}));
    EXPECT_TRUE(VecNear(view.MultiplyPoint({1.0f, 0.0f, 0.0f}), {1.0f, 0.0f, 10.0f}));

    for (const TrsCase& c : TrsCases) {
        // The view matrix must equal the inverse of the camera's own placement; the scale is set
        // to one because WorldToView takes none.
        const Mat4 inverse = Mat4::TRS(c.T, c.R, Vec3::One()).Inverse();
        EXPECT_TRUE(MatNear(Mat4::WorldToView(c.T, c.R), inverse, 1e-4f));
    }
}

} // namespace
} // namespace tintrove

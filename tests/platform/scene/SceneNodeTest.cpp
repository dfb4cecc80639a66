// Transforms through the hierarchy and re-parenting.
#include "platform/scene/SceneNode.h"

#include "platform/base/Check.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

namespace tintrove {
namespace {

// Rotations leave small rounding errors, so each axis is compared within a tolerance and not
// exactly.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(SceneNodeTest, WorldPlacementFollowsTheParentChain) {
    Scene scene;
    SceneNode& board = scene.CreateNode("Board");
    board.SetLocalPosition({10.0f, 0.0f, 0.0f});
    board.SetLocalRotation(Quat::Euler(0.0f, 90.0f, 0.0f)); // forward turns to the right
    board.SetLocalScale({2.0f, 2.0f, 2.0f});
    SceneNode& cell = board.CreateChild("Cell");
    cell.SetLocalPosition({0.0f, 1.0f, 1.0f});

    // A local point is scaled, then turned, then moved: (0, 1, 1) becomes (0, 2, 2), the quarter
    // turn makes it (2, 2, 0), and the board's position gives (12, 2, 0).
    ExpectNear(cell.GetPosition(), {12.0f, 2.0f, 0.0f});
    ExpectNear(cell.GetForward(), {1.0f, 0.0f, 0.0f});
    ExpectNear(cell.GetLossyScale(), {2.0f, 2.0f, 2.0f});
    ExpectNear(cell.InverseTransformPoint(cell.GetPosition()), {0.0f, 0.0f, 0.0f});

    // Setting a world position runs the same steps backwards: (14, 0, 0) less the board's position
    // is (4, 0, 0), turned back (0, 0, 4), and halved (0, 0, 2).
    cell.SetPosition({14.0f, 0.0f, 0.0f});
    ExpectNear(cell.GetLocalPosition(), {0.0f, 0.0f, 2.0f});
}

TEST(SceneNodeTest, ReparentingKeepsTheWorldPlacementWhenAsked) {
    Scene scene;
    SceneNode& cell = scene.CreateNode("Cell");
    cell.SetLocalPosition({3.0f, 0.0f, 0.0f});
    SceneNode& destination = scene.CreateNode("Destination");
    destination.SetLocalPosition({0.0f, 0.0f, 5.0f});
    destination.SetLocalRotation(Quat::Euler(0.0f, 180.0f, 0.0f));
    SceneNode& ring = cell.CreateChild("Ring");
    ring.SetLocalPosition({0.0f, 0.22f, 0.0f});

    // By default the world placement is kept and the local one recomputed: the offset (3, 0.22,
    // -5) from the destination, turned back by 180 degrees, is (-3, 0.22, 5).
    ring.SetParent(&destination);
    EXPECT_EQ(ring.GetParent(), &destination);
    EXPECT_EQ(cell.GetChildCount(), 0u);
    ExpectNear(ring.GetPosition(), {3.0f, 0.22f, 0.0f});
    ExpectNear(ring.GetForward(), {0.0f, 0.0f, 1.0f});

    // Passing false keeps those local numbers instead, so the ring moves in the world.
    ring.SetParent(&cell, false);
    ExpectNear(ring.GetLocalPosition(), {-3.0f, 0.22f, 5.0f}); // local values unchanged
    // A null parent makes the ring a root beside the cell and the destination.
    ring.SetParent(nullptr);
    EXPECT_EQ(scene.GetRootCount(), 3u);
}

TEST(SceneNodeTest, ANodeCannotBecomeItsOwnDescendant) {
    const RecoveringFromBrokenPreconditions recovering;
    Scene scene;
    SceneNode& top = scene.CreateNode("Top");
    SceneNode& below = top.CreateChild("Below");
    // Accepting this would close a loop in the hierarchy. The call is refused, leaving top a root
    // and logging one error.
    top.SetParent(&below);
    EXPECT_EQ(top.GetParent(), nullptr);
    EXPECT_EQ(scene.GetLog().ErrorCount(), 1u);
    EXPECT_EQ(recovering.Reported(), scene.GetLog().Errors());
}

TEST(SceneNodeTest, ActivityIsInheritedAndFindWalksPaths) {
    Scene scene;
    SceneNode& canvas = scene.CreateNode("Canvas");
    SceneNode& hud = canvas.CreateChild("HUD");
    SceneNode& label = hud.CreateChild("Label");
    canvas.SetActive(false);
    // A node's own flag is separate from its ancestors' state, so switching the canvas back on is
    // enough to make the label active again.
    EXPECT_TRUE(label.IsActiveSelf());
    EXPECT_FALSE(label.IsActiveInHierarchy());
    canvas.SetActive(true);
    EXPECT_TRUE(label.IsActiveInHierarchy());

    EXPECT_EQ(scene.Find("Canvas/HUD/Label"), &label);
    // A path searched from a node starts at its children and leaves out the node's own name; from
    // the scene it starts at a root.
    EXPECT_EQ(hud.Find("Label"), &label);
    EXPECT_EQ(scene.Find("Canvas/Missing"), nullptr);
}

} // namespace
} // namespace tintrove

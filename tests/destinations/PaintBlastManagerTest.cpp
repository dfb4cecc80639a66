// The paint blast: sphere sizes and arcs drawn from its ranges, the flight
// along the arcs, and the splash it leaves in its place when it ends.
#include "destinations/PaintBlastManager.h"

#include "DestinationsTestScene.h"
#include "core/MathParabola.h"
#include "platform/parts/ParticleEmitter.h"

#include <gtest/gtest.h>

namespace tintrove::destinationstest {
namespace {

// Runs a blast from creation to its splash. MakeBlast instantiates a template with the wanted
// number of spheres and hands the manager its hub and colour through Init; sphere sizes are ready
// at that point, while the arcs are read after the first frame. Flight time is counted from that
// frame and lasts 0.3 seconds. The blast then destroys itself and leaves an instance of the hub's
// splash template, which Splash finds by its emitter.
class PaintBlastManagerTest : public DestinationsTestScene {
protected:
    void SetUp() override {
        DestinationsTestScene::SetUp();
        // A fixed seed makes the drawn sizes and arcs the same in each run; the checks still use
        // ranges, not drawn values.
        TestScene.GetRandom().Seed(5);
        Hub->PaintExplosion = {"Splash",
                               [](SceneNode& root) { root.AddComponent<ParticleEmitter>(); }};
    }

    PaintBlastManager& MakeBlast(int spheres, Vec3 position) {
        const Template blast{"Blast", [spheres](SceneNode& root) {
                                 for (int i = 0; i < spheres; ++i) {
                                     root.CreateChild("Sphere").AddComponent<MeshRenderer>();
                                 }
                                 root.AddComponent<PaintBlastManager>();
                             }};
        SceneNode& node = TestScene.Instantiate(blast, nullptr, position, Quat::Identity());
        // Differs from 1 and from the sphere sizes, so the splash's scale shows where it was taken
        // from.
        node.SetLocalScale({1.5f, 1.5f, 1.5f});
        auto& manager = *node.GetComponent<PaintBlastManager>();
        manager.Init(Hub, {0.2f, 0.4f, 0.6f, 1.0f});
        return manager;
    }

    // The emitter of the splash a blast left, if any.
    ParticleEmitter* Splash() const { return TestScene.FindComponent<ParticleEmitter>(); }
};

TEST_F(PaintBlastManagerTest, SpheresFlyTheirArcsThenASplashTakesTheBlastsPlace) {
    PaintBlastManager& blast = MakeBlast(6, {1.0f, 0.16f, 2.0f});
    // The plain reference dangles once the blast destroys itself; only this Ref may be used to ask
    // whether it is gone.
    const Ref<PaintBlastManager> blastRef = &blast;
    ASSERT_EQ(blast.SphereRenderers.size(), 6u);
    for (const Ref<MeshRenderer>& sphere : blast.SphereRenderers) {
        const Vec3 scale = sphere->GetNode().GetLocalScale();
        EXPECT_GE(scale.x, 0.05f);
        EXPECT_LE(scale.x, 0.15f);
        // One draw serves all three axes, which keeps the sphere round.
        EXPECT_EQ(scale, Vec3(scale.x, scale.x, scale.x));
    }

    Driver.RunFrames(1);
    const double start = TestScene.GetClock().GetTime();
    ASSERT_EQ(blast.SphereProps.size(), 6u);
    for (const PaintBlastManager::BlastSphereProps& props : blast.SphereProps) {
        // Starts are scattered up to 0.5 either side of the blast in x and z: 0.5 to 1.5 around x
        // = 1.
        EXPECT_GE(props.StartPos.x, 0.5f);
        EXPECT_LE(props.StartPos.x, 1.5f);
        EXPECT_FLOAT_EQ(props.StartPos.y, 0.16f);
        EXPECT_GE(props.StartPos.z, 1.5f);
        EXPECT_LE(props.StartPos.z, 2.5f);
        EXPECT_LE(std::abs(props.TargetPos.x - props.StartPos.x), 2.0f);
        // Each target lies half a unit lower than its start, so the arc ends below where it began.
        EXPECT_FLOAT_EQ(props.TargetPos.y, props.StartPos.y - 0.5f);
        EXPECT_LE(std::abs(props.TargetPos.z - props.StartPos.z), 2.0f);
        EXPECT_GE(props.TargetHeight, 0.5f);
        EXPECT_LE(props.TargetHeight, 0.6f);
    }

    // Half way (t = 0.5): the midpoint of the line, raised by the arc's height.
    RunUntil(start + 0.149);
    // Trims the step to what is left until 0.15 seconds, so the sample falls on the middle of the
    // flight and not up to a frame beside it.
    Driver.SetDelta(static_cast<float>(start + 0.15 - TestScene.GetClock().GetTime()));
    Driver.RunFrames(1);
    const PaintBlastManager::BlastSphereProps& first = blast.SphereProps[0];
    const Vec3 midpoint = (first.StartPos + first.TargetPos) * 0.5f;
    const Vec3 at = blast.SphereRenderers[0]->GetNode().GetPosition();
    EXPECT_NEAR(at.x, midpoint.x, 1e-3f);
    // The line has dropped 0.25 by now: from 0.16 with a height of 0.55, the sphere is at 0.16 -
    // 0.25 + 0.55 = 0.46.
    EXPECT_NEAR(at.y, midpoint.y + first.TargetHeight, 1e-3f);
    EXPECT_NEAR(at.z, midpoint.z, 1e-3f);
    EXPECT_EQ(Splash(), nullptr);

    // Back to the normal step; the trimmed one may be close to zero and would hardly advance the
    // clock.
    Driver.SetDelta(0.01f);
    RunUntil(start + 0.3);
    Driver.RunFrames(1);
    EXPECT_FALSE(blastRef);
    ParticleEmitter* splash = Splash();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->GetNode().GetPosition(), Vec3(1.0f, 0.16f, 2.0f));
    // The blast's own scale, not a sphere's.
    EXPECT_EQ(splash->GetNode().GetLocalScale(), Vec3(1.5f, 1.5f, 1.5f));
    EXPECT_EQ(splash->StartColor, ColorRGBA(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_TRUE(TestScene.GetLog().Errors().empty());
}

TEST_F(PaintBlastManagerTest, ABlastWithoutSpheresStillSplashesAndEnds) {
    const Ref<PaintBlastManager> blast = &MakeBlast(0, {0.0f, 3.0f, 0.0f});
    // One long frame carries the blast past its duration at once.
    Driver.RunFrames(1);
    // Longer than the 0.3 second flight, so no frame falls between its start and its end.
    Driver.SetDelta(0.5f);
    Driver.RunFrames(1);
    EXPECT_FALSE(blast);
    ASSERT_NE(Splash(), nullptr);
    // The blast stood at y = 3, yet the splash lies at 0.16: it keeps x and z but takes a fixed
    // height.
    EXPECT_EQ(Splash()->GetNode().GetPosition(), Vec3(0.0f, 0.16f, 0.0f));
}

} // namespace
} // namespace tintrove::destinationstest

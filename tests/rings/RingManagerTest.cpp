// The ring's state machine and motions, driven frame by frame: pop-out phases,
// queued and restarted flips with their take-off sound, accumulated angles,
// smash landings handed to the main-thread queue, flight, smash, jiggle, and
// the colour and part switches.
#include "rings/RingManager.h"

#include "RingsTestScene.h"
#include "core/Constants.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace tintrove {
namespace {

// Compares each component on its own. The default tolerance absorbs the rounding of summed frame
// times; tests that need an exact landing compare with EXPECT_EQ instead.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Compares orientations rather than Euler angles, because the ring's angles accumulate: -360 and 0
// about x are different triples but the same rotation.
void ExpectRotation(const SceneNode& node, Vec3 euler) {
    EXPECT_LT(Quat::Angle(node.GetRotation(), Quat::Euler(euler)), 0.01f);
}

// A coroutine that notes its id when its body runs, not when it is called. The vector is held by
// reference and must outlive the routine, while the id is copied into the coroutine's frame.
Routine RecordLanding(std::vector<int>& ran, int id) {
    ran.push_back(id);
    co_return;
}

// The members are built in the order they are declared, and each needs the one before: the scene,
// then a cell in it, then a red ring under that cell at 0.11, the height of the lowest ring.
class RingManagerTest : public ::testing::Test {
protected:
    RingsTestScene S;
    SceneNode& Cell = S.TheScene.CreateNode("Cell");
    RingManager& Ring = S.AddRing(Red, &Cell, {0.0f, 0.11f, 0.0f});
};

// Phase 1 takes 0.15 s and carries the ring from the cell's origin at scale 0 up to 0.5 at scale
// 1.4; phase 2 takes 0.05 s and brings it down to 0.11 at scale 1. Halfway through phase 1 that
// gives 0.25 and 0.7. The ring is still Spawning in the frame that reaches the end values and
// turns Idle in the next.
TEST_F(RingManagerTest, PopOutRunsItsTwoPhasesThenRestsAsTheLowestRing) {
    Ring.ShowSpawningEfx();
    EXPECT_EQ(Ring.GetState(), RingState::Spawning);
    // The start pose is set by the call itself, before a frame runs, so the ring is not seen at
    // full size first.
    ExpectNear(Cell.GetChild(0).GetLocalPosition(), Vec3::Zero());
    ExpectNear(Ring.GetNode().GetLocalScale(), Vec3::Zero());

    struct Step {
        float Delta;
        float Height;
        float Scale;
        RingState State;
    };
    // Frame ends at e = 0.075, 0.15 (end of phase 1), 0.2 (end of phase 2), then
    // one more frame.
    const std::vector<Step> steps = {
        {0.075f, 0.25f, 0.7f, RingState::Spawning},
        {0.075f, 0.5f, 1.4f, RingState::Spawning},
        {0.05f, 0.11f, 1.0f, RingState::Spawning},
        {0.01f, 0.11f, 1.0f, RingState::Idle},
    };
    for (const Step& step : steps) {
        S.RunFrame(step.Delta);
        SCOPED_TRACE(S.Now());
        ExpectNear(Ring.GetNode().GetLocalPosition(), {0.0f, step.Height, 0.0f});
        ExpectNear(Ring.GetNode().GetLocalScale(), Vec3::One() * step.Scale);
        EXPECT_EQ(Ring.GetState(), step.State);
    }
    // The loop allows a tolerance; at rest the scale must be exactly one, or small errors would
    // stay on the ring.
    EXPECT_EQ(Ring.GetNode().GetLocalScale(), Vec3::One());
}

TEST_F(RingManagerTest, SettingTheCurrentStateChangesNothing) {
    // Moves the clock to about 0.3 s first. Had the repeated Idle been taken as a change, the
    // start time would now read 0.3 instead of 0.
    S.RunFrames(3, 0.1f);
    Ring.SetState(RingState::Idle);
    EXPECT_EQ(Ring.StateStartTime, 0.0);

    Ring.SetState(RingState::Shaking);
    const double shakeStart = Ring.StateStartTime;
    // Time has to pass between the two calls, otherwise a start time stamped again would look the
    // same as the old one.
    S.RunFrame(0.1f);
    Ring.SetState(RingState::Shaking);
    EXPECT_EQ(Ring.StateStartTime, shakeStart);
    EXPECT_FALSE(Ring.Jiggle->IsEnabled());
}

// Entering Shaking turns the jiggle off, and the switch back on hangs on leaving it, whatever
// state follows. A path out that forgot this would leave the ring stiff.
TEST_F(RingManagerTest, LeavingShakingForAnyStateSwitchesTheJiggleOnAndNoStateWritesSpecular) {
    const std::vector<RingState> next = {RingState::Spawning, RingState::Idle,
                                         RingState::Flipping, RingState::Flying,
                                         RingState::Merging,  RingState::Smashing};
    for (RingState state : next) {
        SCOPED_TRACE(static_cast<int>(state));
        // A new ring for each state, so that a motion started by one case cannot affect the next.
        RingManager& ring = S.AddRing(Red, &Cell);
        ring.SetState(RingState::Shaking);
        EXPECT_FALSE(ring.Jiggle->IsEnabled());
        ring.SetState(state);
        EXPECT_TRUE(ring.Jiggle->IsEnabled());
        EXPECT_EQ(ring.GetState(), state);
        // Specular adjustment is off in this tuning: the materials stay untouched.
        EXPECT_EQ(ring.SpecularState, -1);
        const Material& material = ring.CurRenderer->Materials.front();
        // The second argument is the value GetInt falls back on, so reading -1 shows that no state
        // change has written the property.
        EXPECT_EQ(material.GetInt("_SpecularEnabled", -1), -1);
        EXPECT_TRUE(material.GetKeywords().empty());
    }
}

// A flip's clock starts below zero, at -(delay + number * gap), and the ring moves once it passes
// zero. The gap depends on the type: Collecting gives 3 * 0.05 = 0.15, Undo 0.2 + 2 * 0.03 = 0.26,
// Smashing 0.5 + 1 * 0.1 = 0.6.
TEST_F(RingManagerTest, FlipTypesSetDurationAndQueueGap) {
    struct Case {
        RingFlipType Type;
        float Delay;
        int32_t Number;
        float Duration;
        float Lapsed;
    };
    const std::vector<Case> cases = {
        {RingFlipType::Collecting, 0.0f, 3, 0.16f, -0.15f},
        {RingFlipType::Undo, 0.2f, 2, 0.15f, -0.26f},
        {RingFlipType::Smashing, 0.5f, 1, 0.3f, -0.6f},
        // Outside the table: no gap, and the duration of the flip before it.
        {static_cast<RingFlipType>(9), 0.1f, 4, 0.15f, -0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Type));
        RingManager& ring = S.AddRing(Red, &Cell);
        // An Undo flip goes first to leave a known duration of 0.15 behind, which the type outside
        // the table then keeps.
        ring.StartFlipping({1.0f, 0.11f, 0.0f}, {0, 0, -180}, RingFlipType::Undo, 0.0f, 0);
        ring.StartFlipping({2.0f, 0.11f, 0.0f}, {0, 0, -180}, c.Type, c.Delay, c.Number);
        EXPECT_EQ(ring.CurFlipType, c.Type);
        EXPECT_FLOAT_EQ(ring.CurFlipDuration, c.Duration);
        EXPECT_NEAR(ring.CurFlipLapsedTime, c.Lapsed, 1e-6f);
        EXPECT_EQ(ring.GetState(), RingState::Flipping);
    }
}

TEST_F(RingManagerTest, FlipDelayThatIsNoNumberIsReportedAndTreatedAsNone) {
    Ring.StartFlipping({1, 0.11f, 0}, {0, 0, -180}, RingFlipType::Collecting,
                       std::numeric_limits<float>::infinity(), 0);
    EXPECT_EQ(Ring.CurFlipLapsedTime, 0.0f);
    EXPECT_EQ(S.TheScene.GetLog().Errors(),
              std::vector<std::string>{"Flip delay is not a number of seconds: inf"});
    S.RunFrame(0.2f);
    EXPECT_EQ(Ring.GetState(), RingState::Idle);
}

TEST_F(RingManagerTest, QueuedCollectingFlipWaitsItsTurnThenFliesAlongTheArc) {
    const Vec3 start{0.0f, 0.11f, 0.0f};
    const Vec3 target{1.0f, 0.11f, 0.0f};
    // Number 3 in the queue starts the clock at -0.15. Seven frames bring it to -0.01, the eighth
    // to 0.01, which is the take-off.
    Ring.StartFlipping(target, {0, 0, -180}, RingFlipType::Collecting, 0.0f, 3);

    // 0.15 s of waiting at 0.02 s a frame: seven frames still on the spot.
    S.RunFrames(7, 0.02f);
    EXPECT_EQ(Ring.GetState(), RingState::Flipping);
    ExpectNear(Ring.GetNode().GetPosition(), start);
    EXPECT_EQ(S.FlipSounds(), 0);
    EXPECT_EQ(S.Haptics(HapticKind::ImpactLight), 0u);

    // Take-off: one sound and one light haptic for the whole flip.
    S.RunFrame(0.02f);
    EXPECT_EQ(S.FlipSounds(), 1);
    EXPECT_EQ(S.Haptics(HapticKind::ImpactLight), 1u);
    EXPECT_GT(Ring.GetNode().GetPosition().x, 0.0f);

    // At t = 0.09 / 0.16 the ring is near the top of its arc, half turned.
    S.RunFrames(4, 0.02f);
    const float t = 0.09f / 0.16f;
    // The arc adds 4t(1 - t) to the straight line, which peaks at 1 when t is 0.5. Here t =
    // 0.5625, so x is 0.5625 and the height about 0.11 + 0.984 = 1.094.
    ExpectNear(Ring.GetNode().GetPosition(), {t, 0.11f + 4.0f * t * (1.0f - t), 0.0f}, 2e-3f);
    ExpectRotation(Ring.GetNode(), {0.0f, 0.0f, -180.0f * t});

    // Lapsed 0.15 < 0.16 still flies; the next frame lands it.
    S.RunFrames(3, 0.02f);
    EXPECT_EQ(Ring.GetState(), RingState::Flipping);
    S.RunFrame(0.02f);
    EXPECT_EQ(Ring.GetState(), RingState::Idle);
    // Compared exactly: the landing sets the target itself, not the last point of the arc, so
    // errors don't add up over many flips.
    EXPECT_EQ(Ring.GetNode().GetPosition(), target);
    ExpectRotation(Ring.GetNode(), {0.0f, 0.0f, -180.0f});
    EXPECT_EQ(S.FlipSounds(), 1);
    EXPECT_EQ(S.Haptics(HapticKind::ImpactLight), 1u);
}

// A new flip must not begin in mid-air. The ring is put on the old target with the old target
// angles, and these become the start of the second flip, so no turn is lost from the accumulated
// rotation.
TEST_F(RingManagerTest, FlipStartedWhileFlippingJumpsToTheOldTargetAndSoundsAgain) {
    const Vec3 first{1.0f, 0.11f, 0.0f};
    const Vec3 second{1.0f, 0.11f, 1.0f};
    Ring.StartFlipping(first, {0, 0, -180}, RingFlipType::Collecting, 0.0f, 0);
    // 0.06 s of the 0.16 s flip, so the ring is well short of its first target when the second
    // flip comes.
    S.RunFrames(3, 0.02f);
    ASSERT_EQ(S.FlipSounds(), 1);

    Ring.StartFlipping(second, {180, 0, 0}, RingFlipType::Collecting, 0.0f, 0);
    EXPECT_EQ(Ring.GetNode().GetPosition(), first);
    EXPECT_EQ(Ring.StartPos, first);
    EXPECT_EQ(Ring.StartRotEuler, Vec3(0, 0, -180));
    EXPECT_EQ(Ring.GetState(), RingState::Flipping);

    S.RunFrame(0.02f);
    // The take-off sound belongs to each flip, so the restart has to arm it again.
    EXPECT_EQ(S.FlipSounds(), 2);
    EXPECT_GT(Ring.GetNode().GetPosition().z, 0.0f);
    // Both ends of the second flip have x = 1. Any other x would mean it started from where the
    // ring was in the air.
    EXPECT_NEAR(Ring.GetNode().GetPosition().x, 1.0f, 1e-5f);
}

// Sound and haptic go with the first frame spent in the air. Queue number 2 starts the clock at
// -0.1, and one frame of 0.5 s takes it to 0.4, past the 0.16 s duration, so there is no such
// frame and the ring lands silently.
TEST_F(RingManagerTest, OneFrameCarryingTheWholeFlipSnapsWithoutSoundOrHaptic) {
    const Vec3 target{-1.0f, 0.33f, 0.0f};
    Ring.StartFlipping(target, {0, 0, 180}, RingFlipType::Collecting, 0.0f, 2);
    S.RunFrame(0.5f);
    EXPECT_EQ(Ring.GetState(), RingState::Idle);
    EXPECT_EQ(Ring.GetNode().GetPosition(), target);
    EXPECT_EQ(S.FlipSounds(), 0);
    EXPECT_EQ(S.Haptics(HapticKind::ImpactLight), 0u);
}

TEST_F(RingManagerTest, FlipAnglesAccumulateAndAZTurnIsMirroredWhenUpsideDown) {
    struct Flip {
        Vec3 Change;
        Vec3 ExpectedTarget;
    };
    // Upright, a turn about x; upside down (forward z = -1) a turn about z is
    // mirrored; the next x turn goes on from -180 to -360.
    const std::vector<Flip> flips = {
        {{-180, 0, 0}, {-180, 0, 0}},
        {{0, 0, -180}, {-180, 0, 180}},
        {{-180, 0, 0}, {-360, 0, 180}},
        {{0, 0, -180}, {-360, 0, 0}},
    };
    Vec3 target{0.0f, 0.11f, 0.0f};
    // Each change is added to the last target angles. After the first flip the ring is upside
    // down, so the second's -180 about z counts as +180. The third brings forward back to +1, so
    // the fourth is taken as it stands: 180 - 180 = 0.
    for (const Flip& flip : flips) {
        target.x += 1.0f;
        Ring.StartFlipping(target, flip.Change, RingFlipType::Collecting, 0.0f, 0);
        ExpectNear(Ring.TargetRotEuler, flip.ExpectedTarget, 1e-3f);
        // Ten frames make 0.2 s, enough for the 0.16 s flip to land; the next flip must start from
        // rest.
        S.RunFrames(10, 0.02f);
        ASSERT_EQ(Ring.GetState(), RingState::Idle);
        ExpectRotation(Ring.GetNode(), flip.ExpectedTarget);
    }
}

TEST_F(RingManagerTest, NextFlipStartsFromTheLastLandingEvenIfTheCellRestackedTheRing) {
    const Vec3 landing{1.0f, 0.11f, 0.0f};
    Ring.StartFlipping(landing, {0, 0, -180}, RingFlipType::Collecting, 0.0f, 0);
    S.RunFrames(10, 0.02f);
    ASSERT_EQ(Ring.GetState(), RingState::Idle);
    // Stands in for the cell moving the ring up its stack after the landing. The ring's own record
    // of where it landed is not told.
    Ring.GetNode().SetPosition({1.0f, 0.55f, 0.0f});

    Ring.StartFlipping({2.0f, 0.11f, 0.0f}, {0, 0, -180}, RingFlipType::Collecting, 0.0f, 0);
    EXPECT_EQ(Ring.StartPos, landing);
    S.RunFrame(0.001f);
    // After 0.001 s the ring has moved about 0.006 along x and 0.025 up, within the tolerance. A
    // start from the restacked height would be off by 0.44.
    ExpectNear(Ring.GetNode().GetPosition(), landing, 0.05f);
}

// On a smash landing the ring snaps to its cell, calls the handlers in the order they subscribed
// and passes the routines they return to the main-thread queue. A handler removed by its id is
// left out without disturbing the others.
TEST_F(RingManagerTest, SmashLandingCallsEveryHandlerAndQueuesTheirRoutines) {
    std::vector<int> called;
    std::vector<int> ran;
    std::vector<Vec3> seenAt;
    const auto subscribe = [&](int id) {
        // The id is captured by value because the handler is called long after this helper has
        // returned; the vectors belong to the test body and outlive it.
        return Ring.SubscribeOnSmashingCB([&, id](RingManager& ring) {
            called.push_back(id);
            seenAt.push_back(ring.GetNode().GetPosition());
            return RecordLanding(ran, id);
        });
    };
    subscribe(1);
    const RingManager::OnSmashingId dropped = subscribe(2);
    subscribe(3);
    Ring.UnsubscribeOnSmashingCB(dropped);

    const Vec3 cell{0.0f, 0.0f, 2.0f};
    Ring.StartFlipping(cell, {-180, 0, 0}, RingFlipType::Smashing, 0.1f, 1);
    S.RunFrames(24, 0.02f); // lapsed -0.2 + 0.48 = 0.28 < 0.3
    EXPECT_TRUE(called.empty());
    EXPECT_EQ(S.FlipSounds(), 1);

    // The clock would reach 0.30 after one frame, right on the duration, where rounding decides.
    // The second frame takes it to 0.32.
    S.RunFrames(2, 0.02f);
    EXPECT_EQ(called, (std::vector<int>{1, 3}));
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    ASSERT_EQ(seenAt.size(), 2u);
    EXPECT_EQ(seenAt[0], cell); // handlers see the ring already snapped to its cell
    EXPECT_EQ(Ring.GetState(), RingState::Idle);
    // The queue is drained within the frame, so no routine of this landing waits for a later one.
    EXPECT_TRUE(S.TheScene.GetMainThreadQueue().IsEmpty());
}

// A handler only creates its routine. The body has to wait until the ring's update is over, since
// it may change or destroy the ring that is being updated.
TEST_F(RingManagerTest, SmashRoutinesRunOnTheQueueNotInsideTheRingsUpdate) {
    std::vector<int> ran;
    bool ranBeforeHandlerReturned = false;
    Ring.SubscribeOnSmashingCB([&](RingManager&) {
        Routine routine = RecordLanding(ran, 1);
        // Read after the routine exists but before it is handed back: still empty means that
        // creating it ran none of its body.
        ranBeforeHandlerReturned = !ran.empty();
        return routine;
    });
    Ring.StartFlipping({0, 0, 1}, {-180, 0, 0}, RingFlipType::Smashing, 0.0f, 0);
    // One frame covers both the landing and the queue, so the routine has run by the time it ends.
    S.RunFrame(1.0f);
    EXPECT_FALSE(ranBeforeHandlerReturned);
    EXPECT_EQ(ran, std::vector<int>{1});
}

// Handlers are called for a Smashing flip alone, and having none is no error. Both rings still
// land on the target and turn Idle.
TEST_F(RingManagerTest, LandingsWithoutSmashHandlersQueueNothing) {
    struct Case {
        RingFlipType Type;
        bool Subscribed;
    };
    // A smash flip with nobody listening, and a collecting flip with a listener.
    const std::vector<Case> cases = {{RingFlipType::Smashing, false},
                                     {RingFlipType::Collecting, true}};
    for (const Case& c : cases) {
        RingManager& ring = S.AddRing(Red, &Cell);
        int calls = 0;
        if (c.Subscribed) {
            ring.SubscribeOnSmashingCB([&](RingManager&) {
                ++calls;
                return Routine{};
            });
        }
        ring.StartFlipping({3, 0, 0}, {-180, 0, 0}, c.Type, 0.0f, 0);
        S.RunFrame(1.0f);
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(ring.GetState(), RingState::Idle);
        EXPECT_EQ(ring.GetNode().GetPosition(), Vec3(3, 0, 0));
    }
    EXPECT_TRUE(S.TheScene.GetLog().Errors().empty());
}

TEST_F(RingManagerTest, FlyingMovesTurnsAndScalesInAStraightLine) {
    Ring.GetNode().SetPosition(Vec3::Zero());
    Ring.StartFlying({2, 1, 0}, {0, 90, 0}, {3, 3, 3}, 0.4f);
    // 0.2 s of 0.4 s is half the way, so position, scale and angle should all stand at their
    // midpoints: the scale goes from 1 to 3 and reads 2.
    S.RunFrames(2, 0.1f);
    EXPECT_EQ(Ring.GetState(), RingState::Flying);
    ExpectNear(Ring.GetNode().GetPosition(), {1, 0.5f, 0});
    ExpectNear(Ring.GetNode().GetLocalScale(), {2, 2, 2});
    ExpectRotation(Ring.GetNode(), {0, 45, 0});

    // A second request while flying is ignored.
    Ring.StartFlying({9, 9, 9}, {0, 0, 0}, {1, 1, 1}, 5.0f);
    EXPECT_EQ(Ring.TargetPos, Vec3(2, 1, 0));

    S.RunFrames(3, 0.1f);
    EXPECT_EQ(Ring.GetState(), RingState::Idle);
    EXPECT_EQ(Ring.GetNode().GetPosition(), Vec3(2, 1, 0));
    EXPECT_EQ(Ring.GetNode().GetLocalScale(), Vec3(3, 3, 3));
    ExpectRotation(Ring.GetNode(), {0, 90, 0});
}

// With time standing still the lapsed time and the duration are both 0, and dividing one by the
// other gives NaN. The ring has to arrive without relying on that quotient.
TEST_F(RingManagerTest, FlightOfNoLengthArrivesAtOnceEvenWhenTimeStandsStill) {
    S.TheScene.GetClock().SetTimeScale(0.0f);
    Ring.StartFlying({1, 2, 3}, {0, 0, 0}, {1, 1, 1}, 0.0f);
    S.RunFrame(0.1f);
    EXPECT_EQ(Ring.GetState(), RingState::Idle);
    EXPECT_EQ(Ring.GetNode().GetPosition(), Vec3(1, 2, 3));
}

TEST_F(RingManagerTest, SmashingSinksFlattensAndWidensThenDestroysTheRing) {
    Ring.GetNode().SetPosition({1.0f, 0.5f, 2.0f});
    // Entering the state works out the targets: the ring sinks to height 0 where it stands, its
    // height shrinks to 0 and its width doubles. The frame of 0.15 s below is half of the 0.3 s
    // this takes.
    Ring.SetState(RingState::Smashing);
    EXPECT_EQ(Ring.TargetPos, Vec3(1.0f, 0.0f, 2.0f));
    EXPECT_EQ(Ring.TargetScale, Vec3(2.0f, 0.0f, 2.0f));

    S.RunFrame(0.15f);
    ExpectNear(Ring.GetNode().GetPosition(), {1.0f, 0.25f, 2.0f});
    ExpectNear(Ring.GetNode().GetLocalScale(), {1.5f, 0.5f, 1.5f});

    // The Ref turns null when the ring is destroyed. The fixture's plain reference Ring dangles
    // after the next frame and must not be used again.
    const Ref<RingManager> ring = Ring;
    S.RunFrame(0.2f);
    EXPECT_TRUE(ring.IsNull());
    EXPECT_EQ(Cell.GetChildCount(), 0u);
}

// A draw picks a horizontal offset of fixed length, and each frame then closes a tenth of the
// remaining distance: 0.1 of the target after one frame, 0.1 + 0.9 * 0.1 = 0.19 after two.
TEST_F(RingManagerTest, JiggleDrawsANewTargetAtMostEveryThreeTenthsAndEasesTowardsIt) {
    SoftBodyDeformer& deformer = *Ring.CurSoftBodyDeformer;
    // Strictly more than 0.3 s since the clock's start is needed for the first draw.
    S.RunFrames(3, 0.1f);
    EXPECT_EQ(Ring.TargetJigglyEfx, Vec3::Zero());

    S.RunFrame(0.1f);
    const Vec3 target = Ring.TargetJigglyEfx;
    EXPECT_NEAR(target.Length(), Constants::JigglyEffectScale, 1e-6f);
    EXPECT_EQ(target.y, 0.0f);
    ExpectNear(Ring.CurJigglyEfx, target * 0.1f, 1e-7f);
    EXPECT_EQ(deformer.Sensors.front().LocalTranslationOffset, Ring.CurJigglyEfx);

    S.RunFrame(0.1f);
    EXPECT_EQ(Ring.TargetJigglyEfx, target);
    ExpectNear(Ring.CurJigglyEfx, target * 0.19f, 1e-7f);

    // With a zero target the offset decays by a tenth of itself per frame.
    Ring.TargetJigglyEfx = Vec3::Zero();
    Ring.CurJigglyEfx = {0.03f, 0.0f, 0.0f};
    // Resetting the time of the last draw holds off a new target for 0.3 s, so the two short
    // frames show the decay alone: 0.03 * 0.9 * 0.9 = 0.0243. The step goes by frames, not
    // seconds.
    Ring.JigglyEfxTime = S.Now();
    S.RunFrames(2, 0.01f);
    ExpectNear(Ring.CurJigglyEfx, {0.0243f, 0.0f, 0.0f}, 1e-7f);
}

TEST_F(RingManagerTest, RingsWithoutADeformerOrSensorRestWithoutJiggle) {
    const Template noDeformer{"Plain", [](SceneNode& root) {
                                  root.AddComponent<MeshRenderer>();
                                  root.AddComponent<RingManager>();
                              }};
    const Template noSensor{"NoSensor", [](SceneNode& root) {
                                root.AddComponent<SoftBodyDeformer>();
                                root.AddComponent<RingManager>();
                            }};
    // Ten frames make 1 s, well past the first 0.3 s, so the jiggle gets its chance to reach for
    // the part that isn't there.
    for (const Template* source : {&noDeformer, &noSensor}) {
        auto& ring = *S.TheScene.Instantiate(*source).GetComponent<RingManager>();
        S.RunFrames(10, 0.1f);
        EXPECT_EQ(ring.GetState(), RingState::Idle);
        if (source == &noDeformer) {
            EXPECT_EQ(ring.CurJigglyEfx, Vec3::Zero());
        }
    }
    EXPECT_TRUE(S.TheScene.GetLog().Errors().empty());
}

TEST_F(RingManagerTest, RemovingTheDeformerTakesItsSensorAndStopsTheJiggle) {
    // Half a second is enough for a target to be drawn, so the sensor really is displaced before
    // its deformer is removed.
    S.RunFrames(5, 0.1f);
    ASSERT_NE(Ring.CurSoftBodyDeformer->Sensors.front().LocalTranslationOffset, Vec3::Zero());
    Ring.RemoveSoftBodyDeformer();
    EXPECT_TRUE(Ring.CurSoftBodyDeformer.IsNull());
    EXPECT_EQ(Ring.GetNode().GetComponentInChildren<SoftBodyDeformer>(true), nullptr);

    // A second removal finds nothing and must do no harm. From then on the offset stays frozen at
    // its last value instead of easing on.
    Ring.RemoveSoftBodyDeformer();
    const Vec3 offset = Ring.CurJigglyEfx;
    S.RunFrames(5, 0.1f);
    EXPECT_EQ(Ring.CurJigglyEfx, offset);
}

// ApplyRingType compares with the stored type, not with the colour on the mesh. SetCurrentColor
// can therefore show a passing shade, as the merge blend does, and applying the same type again
// does not wipe it out.
TEST_F(RingManagerTest, ApplyRingTypeRecoloursOnlyForANewTypeAndCurrentColourLeavesTypeAlone) {
    const Rgba32 shade{10, 20, 30, 255};
    Ring.SetCurrentColor(shade);
    EXPECT_EQ(Ring.Type, Red);
    EXPECT_EQ(Ring.GetCurrentColor(), shade);

    Ring.ApplyRingType(Red);
    EXPECT_EQ(Ring.GetCurrentColor(), shade);

    Ring.ApplyRingType(Green);
    EXPECT_EQ(Ring.Type, Green);
    Material expected;
    CustomizationManager::ApplyMatColForRingType(expected, Green);
    const Material& material = Ring.CurRenderer->Materials.front();
    EXPECT_EQ(material.GetColor("_Color"), expected.GetColor("_Color"));
    EXPECT_EQ(material.GetColor("_ColorDim"), expected.GetColor("_ColorDim"));
}

TEST_F(RingManagerTest, CurrentColourIsTheMaterialColourClampedAndRounded) {
    // 0.5 * 255 = 127.5 rounds up to 128 and 0.2 * 255 is 51; 1.2 and -0.1 lie outside the range
    // and are held at 255 and 0, where a bare conversion to a byte could go wrong.
    Ring.CurRenderer->Materials.front().SetColor("_Color", {0.5f, 0.2f, 1.2f, -0.1f});
    EXPECT_EQ(Ring.GetCurrentColor(), Rgba32(128, 51, 255, 0));
}

TEST_F(RingManagerTest, CollisionSwitchReachesTheCollider) {
    // Switched both ways, because a collider that stayed off would leave the ring out of reach for
    // good.
    Ring.SetCollisionEnabled(false);
    EXPECT_FALSE(Ring.CurCollider->IsEnabled());
    Ring.SetCollisionEnabled(true);
    EXPECT_TRUE(Ring.CurCollider->IsEnabled());
}

} // namespace
} // namespace tintrove

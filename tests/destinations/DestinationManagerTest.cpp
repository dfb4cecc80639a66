// A destination collecting its stack: the rings flip onto the base top ring
// first, one gap apart, the landed stack is kept top first, and the indicator
// rises over it once the last ring is down.
#include "destinations/DestinationManager.h"

#include "DestinationsTestScene.h"
#include "core/Constants.h"

#include <gtest/gtest.h>

namespace tintrove::destinationstest {
namespace {

// Follows one destination from hand-over to landed stack. MakeStack builds rings on a cell bottom
// first, and CollectRings parents them to the destination and sets each one's flip target and
// delay at once; running frames then plays the flips and raises the indicator. Init makes the same
// destination ready for another level, which the tests also use to start over. Log entries and
// sound plays add up across steps, so tests compare them with an earlier count or clear them.
class DestinationManagerTest : public DestinationsTestScene {
protected:
    DestinationManager* Destination = nullptr;
    // Away from the origin in x and z, so a target left relative to the node would not match the
    // expected world position.
    const Vec3 Where{1.0f, 0.0f, 3.0f};

    void SetUp() override {
        DestinationsTestScene::SetUp();
        Destination = Customization->SpawnDestination<DestinationManager>(Red);
        ASSERT_NE(Destination, nullptr);
        Destination->GetNode().SetPosition(Where);
    }

    Vec3 IndicatorPosition() const { return Destination->TargetIndicatorGO->GetLocalPosition(); }
};

TEST_F(DestinationManagerTest, CollectingFlipsTheStackOverAndRaisesTheIndicatorAfterItLands) {
    for (const int n : {1, 3, 5}) {
        SCOPED_TRACE(n);
        Destination->Init(Hub, Red);
        // The previous round left the indicator raised and tilted; without this reset the check
        // that it has not moved yet would fail.
        Destination->TargetIndicatorGO->SetLocalPosition(Vec3(0.0f, 0.0f, 0.0f));
        Destination->TargetIndicatorGO->SetLocalRotation(Quat::Identity());
        const int playsBefore = CollectedSound->GetPlayCount();
        std::vector<Ref<RingManager>> stack = MakeStack(Red, n, Vec3(-2.0f, 0.0f, 0.0f));
        const double start = TestScene.GetClock().GetTime();

        Destination->CollectRings(stack);

        ASSERT_NE(Destination->GetCollectedRings(), nullptr);
        // The cell's order, bottom first, becomes top first here without reversing the list,
        // because the flip turns the stack over.
        EXPECT_EQ(*Destination->GetCollectedRings(), stack);
        EXPECT_TRUE(Destination->IsCollectedRings());
        // One play for the stack, however many rings it has.
        EXPECT_EQ(CollectedSound->GetPlayCount(), playsBefore + 1);
        // The cell's top ring goes first and lands lowest; each later ring
        // starts one gap after the one before and lands one ring higher.
        for (int k = 0; k < n; ++k) {
            // With n = 3, k = 0 picks index 2, the top ring, and k = 2 picks index 0, the bottom
            // one.
            const RingManager& ring = *stack[static_cast<size_t>(n - 1 - k)];
            EXPECT_EQ(ring.GetNode().GetParent(), &Destination->GetNode());
            EXPECT_EQ(ring.GetState(), RingState::Flipping);
            EXPECT_EQ(ring.CurFlipType, RingFlipType::Collecting);
            // The delay is kept as negative elapsed time: the third ring starts at -0.10 and has
            // to count up to zero before it moves.
            EXPECT_NEAR(ring.CurFlipLapsedTime, -0.05f * static_cast<float>(k), 1e-6f);
            EXPECT_NEAR(ring.TargetPos.x, Where.x, 1e-5f);
            // Half a ring above the base, then a full ring for each one below: k = 1 gives 0.05 +
            // 0.11 + 0.22 = 0.38.
            EXPECT_NEAR(ring.TargetPos.y, BaseHeight + 0.11f + 0.22f * static_cast<float>(k),
                        1e-5f);
            EXPECT_NEAR(ring.TargetPos.z, Where.z, 1e-5f);
        }

        // Grows with the stack: three rings give 0.16 + 0.15 = 0.31 seconds after the hand-over.
        const double raisedAt = start + 0.16 + 0.05 * n;
        // RunUntil can overshoot by up to one 0.01 step, so a margin of 0.015 still stops short of
        // the raise.
        RunUntil(raisedAt - 0.015);
        EXPECT_EQ(IndicatorPosition(), Vec3(0.0f, 0.0f, 0.0f));
        RunUntil(raisedAt + 0.02);
        EXPECT_NEAR(IndicatorPosition().y, 0.1f + 0.22f * static_cast<float>(n), 1e-5f);
        const Vec3 euler = Destination->TargetIndicatorGO->GetLocalEulerAngles();
        EXPECT_NEAR(euler.x, 45.0f, 1e-3f);
        EXPECT_NEAR(euler.y, 0.0f, 1e-3f);
        EXPECT_NEAR(euler.z, 0.0f, 1e-3f);
        for (int k = 0; k < n; ++k) {
            const RingManager& ring = *stack[static_cast<size_t>(n - 1 - k)];
            EXPECT_EQ(ring.GetState(), RingState::Idle);
            EXPECT_NEAR(ring.GetNode().GetPosition().y,
                        BaseHeight + 0.11f + 0.22f * static_cast<float>(k), 1e-4f);
        }
    }
    EXPECT_TRUE(TestScene.GetLog().Errors().empty());
}

TEST_F(DestinationManagerTest, InitForgetsAndDestroysTheRingsOfAnEarlierLevel) {
    std::vector<Ref<RingManager>> stack = MakeStack(Red, 2, Vec3(0.0f, 0.0f, 0.0f));
    Destination->CollectRings(stack);

    Destination->Init(Hub, Blue);
    Driver.RunFrames(1);

    // A fresh destination has no list at all, which is null and not an empty one.
    EXPECT_EQ(Destination->GetCollectedRings(), nullptr);
    EXPECT_FALSE(Destination->IsCollectedRings());
    EXPECT_EQ(Destination->DestinationType, Blue);
    for (const Ref<RingManager>& ring : stack) {
        EXPECT_FALSE(ring);
    }
}

TEST_F(DestinationManagerTest, ASecondStackLandsOnTopOfTheFirst) {
    std::vector<Ref<RingManager>> first = MakeStack(Red, 2, Vec3(0.0f, 0.0f, 0.0f));
    std::vector<Ref<RingManager>> second = MakeStack(Red, 1, Vec3(0.0f, 0.0f, 0.0f));
    Destination->CollectRings(first);
    // Handed over while the first stack is still in the air, so the height must come from the
    // rings already collected, not from those already landed.
    Destination->CollectRings(second);

    // Top first: the newcomer goes in front, and the first stack keeps its order behind it.
    const std::vector<Ref<RingManager>> expected = {second[0], first[0], first[1]};
    EXPECT_EQ(*Destination->GetCollectedRings(), expected);
    // The two rings below add 2 * 0.22 = 0.44, for a target of 0.60.
    EXPECT_NEAR(second[0]->TargetPos.y, BaseHeight + 0.11f + 0.44f, 1e-5f);
    RunUntil(TestScene.GetClock().GetTime() + 0.5);
    // Counts all three rings, 0.1 + 0.66 = 0.76, and not just those of the last hand-over.
    EXPECT_NEAR(IndicatorPosition().y, 0.1f + 0.22f * 3.0f, 1e-5f);
}

TEST_F(DestinationManagerTest, NothingLeftToCollectIsReportedAndChangesNothing) {
    std::vector<Ref<RingManager>> stack = MakeStack(Red, 2, Vec3(0.0f, 0.0f, 0.0f));
    // Destroyed at once, so the list passed on holds a dead Ref at its top position.
    TestScene.DestroyImmediate(stack[1]->GetNode());

    Destination->CollectRings(stack);
    // The dead ring is dropped and reported, while the living one is still collected.
    const std::vector<Ref<RingManager>> kept = {stack[0]};
    EXPECT_EQ(*Destination->GetCollectedRings(), kept);
    EXPECT_EQ(TestScene.GetLog().Errors(),
              std::vector<std::string>{"Destroyed ring handed to destination for " +
                                       std::to_string(Red)});

    // Forgets the kept ring, so that the null expected below shows that the empty hand-over stored
    // nothing.
    Destination->Init(Hub, Red);
    TestScene.GetLog().Clear();
    const int plays = CollectedSound->GetPlayCount();
    Destination->CollectRings({});
    EXPECT_EQ(Destination->GetCollectedRings(), nullptr);
    EXPECT_EQ(CollectedSound->GetPlayCount(), plays);
    EXPECT_EQ(TestScene.GetLog().Errors(),
              std::vector<std::string>{"No rings to collect for " + std::to_string(Red)});
}

TEST_F(DestinationManagerTest, MoveAwayAndHideTheIndicator) {
    Destination->StartMoveAway();
    EXPECT_EQ(Destination->DestinationAnimator->GetFiredTriggers(),
              std::vector<std::string>{"MoveAway"});
    Destination->HideTargetIndicator();
    EXPECT_FALSE(Destination->TargetIndicatorGO->IsActiveSelf());
}

} // namespace
} // namespace tintrove::destinationstest

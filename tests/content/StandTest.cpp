// The stands as a player reads them, in the real game scene, headless: the
// count says how far the colour is gathered ("2/4"), a full stand shows its
// check and no arrow, and a ring flipping in never passes through the peg or
// through a ring already on the stand.
#include "board/RingsGridManager.h"
#include "content/GameMeshes.h"
#include "core/GameData.h"
#include "core/LevelsManager.h"
#include "destinations/AllDestinationsManager.h"
#include "destinations/DestinationManager.h"
#include "frontends/headless/HeadlessGame.h"
#include "hub/RefGOManager.h"
#include "platform/storage/MemorySettingsStore.h"
#include "rings/RingManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tintrove {
namespace {

constexpr uint32_t Red = 0xFF0000FFu;

// Four reds in a row, gathered into the last cell by three swipes right.
GameData FourReds() {
    return SingleLevelGameData(
        std::string(TINTROVE_SOURCE_DIR) + "/data", "Reds.txt",
        LevelsManager::GetLevelDataString(4, 1, {{Red}, {Red}, {Red}, {Red}},
                                          {{Red}, {Red}, {Red}, {Red}}, 3,
                                          std::vector<ColorMixingRule>{}));
}

// How deep a point lies inside a ring's solid torus, in tube half sizes:
// above 0 inside, 1 on the tube's centre line.
float InsideRing(const RingManager& ring, Vec3 world, float shrink) {
    const Vec3 local = ring.GetNode().InverseTransformPoint(world);
    const float radial = std::sqrt(local.x * local.x + local.z * local.z) - RingTubeMiddle;
    const float w = RingTubeHalfWidth * shrink;
    const float h = RingTubeHalfHeight * shrink;
    return 1.0f - std::sqrt((radial * radial) / (w * w) + (local.y * local.y) / (h * h));
}

class StandTest : public ::testing::Test {
protected:
    MemorySettingsStore Store;
    GameData Data = FourReds();
    HeadlessGame Game{Store, Data, 60, 3};

    DestinationManager& Stand() {
        return *Game.GetRefs().Hub->AllDestinationsMgr->Destinations.front().second;
    }
    std::string Count() { return Stand().RingCountText->Text; }
};

TEST_F(StandTest, TheCountShowsProgressAndAFullStandItsCheckWithNoArrow) {
    Game.StartLevel();
    Game.GetDriver().RunFrames(2);
    EXPECT_EQ(Count(), "1/4");
    EXPECT_TRUE(Stand().RingCountText->GetNode().IsActiveSelf());
    EXPECT_FALSE(Stand().FullMarkGO->IsActiveSelf());
    EXPECT_TRUE(Stand().TargetIndicatorGO->IsActiveSelf());
    Game.Swipe(0, 0, {1.0f, 0.0f});
    ASSERT_TRUE(Game.RunUntilRest());
    EXPECT_EQ(Count(), "2/4");
    Game.Swipe(1, 0, {1.0f, 0.0f});
    ASSERT_TRUE(Game.RunUntilRest());
    EXPECT_EQ(Count(), "3/4");
    Game.Swipe(2, 0, {1.0f, 0.0f});
    ASSERT_TRUE(Game.RunUntil([&] { return Stand().IsCollectedRings(); }));
    EXPECT_EQ(Count(), "4/4");
    ASSERT_TRUE(Game.RunUntil([&] { return Stand().FullMarkGO->IsActiveSelf(); }));
    EXPECT_FALSE(Stand().RingCountText->GetNode().IsActiveSelf());
    EXPECT_FALSE(Stand().TargetIndicatorGO->IsActiveSelf());
    for (const Ref<RingManager>& ring : *Stand().GetCollectedRings()) {
        EXPECT_EQ(ring->GetState(), RingState::Idle) << "the check shows before the rings land";
    }
}

TEST_F(StandTest, ARingFlippingInPassesThroughNeitherThePegNorTheRingsBelow) {
    Game.StartLevel();
    for (int32_t x = 0; x < 2; ++x) {
        Game.Swipe(x, 0, {1.0f, 0.0f});
        ASSERT_TRUE(Game.RunUntilRest());
    }
    Game.Swipe(2, 0, {1.0f, 0.0f});
    ASSERT_TRUE(Game.RunUntil([&] { return Stand().IsCollectedRings(); }));
    const std::vector<Ref<RingManager>> rings = *Stand().GetCollectedRings();
    ASSERT_EQ(rings.size(), 4u);
    const MeshData& mesh = *GameMeshes().Ring;
    int frames = 0;
    float deepestInPeg = -1.0f;
    float deepestInRing = -1.0f;
    const auto anyFlipping = [&] {
        for (const Ref<RingManager>& ring : rings) {
            if (ring->GetState() != RingState::Idle) {
                return true;
            }
        }
        return false;
    };
    while (anyFlipping() && frames < 120) {
        Game.GetDriver().RunFrames(1);
        ++frames;
        const Vec3 base = Stand().BaseGO->GetPosition();
        for (const Ref<RingManager>& ring : rings) {
            // The peg's surface, round and up to its top.
            for (int h = 0; h <= 8; ++h) {
                const float y = StandPegTop * static_cast<float>(h) / 8.0f;
                for (int a = 0; a < 12; ++a) {
                    const float angle = 0.5235988f * static_cast<float>(a);
                    const float r = h == 8 ? 0.0f : StandPegRadius;
                    deepestInPeg = std::max(
                        deepestInPeg,
                        InsideRing(*ring, base + Vec3(r * std::cos(angle), y, r * std::sin(angle)),
                                   1.0f));
                }
            }
            // Every other ring's skin; resting neighbours touch and the jelly gives, hence the
            // tube drawn in a little.
            for (const Ref<RingManager>& other : rings) {
                if (other.Get() == ring.Get()) {
                    continue;
                }
                for (const MeshVertex& vertex : mesh.Vertices) {
                    deepestInRing = std::max(
                        deepestInRing,
                        InsideRing(*ring, other->GetNode().TransformPoint(vertex.Position), 0.8f));
                }
            }
        }
    }
    EXPECT_LT(frames, 120) << "the rings never came to rest";
    EXPECT_LE(deepestInPeg, 0.0f) << "a ring went through the peg";
    EXPECT_LE(deepestInRing, 0.0f) << "a ring went through another";
}

} // namespace
} // namespace tintrove

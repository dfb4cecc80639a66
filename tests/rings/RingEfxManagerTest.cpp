// The merge effect: the pair's path, swell and blend through the three phases,
// frames that skip whole windows, a ring destroyed mid-effect, and the promise
// the collapse logic relies on: in the frame its 0.3 s wait ends every window
// is already over, whatever the frame length or the clock's age.
#include "rings/RingEfxManager.h"

#include "RingsTestScene.h"
#include "core/Constants.h"
#include "rings/RingEfxFadeManager.h"
#include "rings/RingEfxMoveManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tintrove {
namespace {

const Rgba32 YellowColor = Types::ConvertUIntToColor32(Yellow);

// A lower ring at 0.11 and an upper one at 0.33 (one ring height apart).
struct MergePair {
    RingsTestScene S;
    SceneNode& Cell = S.TheScene.CreateNode("Cell");
    RingManager& Lower = S.AddRing(Red, &Cell, {0.0f, 0.11f, 0.0f});
    RingManager& Upper = S.AddRing(Green, &Cell, {0.0f, 0.33f, 0.0f});

    void Merge() { S.RingEfx->MergeRings(Lower, Upper, YellowColor); }
    static float Height(const RingManager& ring) { return ring.GetNode().GetLocalPosition().y; }
    static float Width(const RingManager& ring) { return ring.GetNode().GetLocalScale().x; }
    static size_t Windows(const RingManager& ring) {
        return ring.GetNode().GetComponentsInChildren<RingEfxMoveManager>().size() +
               ring.GetNode().GetComponentsInChildren<RingEfxFadeManager>().size();
    }
};

TEST(RingEfxManagerTest, PairDrawsTogetherSwellsAtTheMiddleAndReturns) {
    MergePair pair;
    pair.Merge();
    EXPECT_EQ(pair.Lower.GetState(), RingState::Merging);
    EXPECT_EQ(pair.Upper.GetState(), RingState::Merging);
    EXPECT_EQ(pair.Lower.GetNode().GetComponentsInChildren<RingEfxMoveManager>().size(), 3u);
    EXPECT_EQ(pair.Lower.GetNode().GetComponentsInChildren<RingEfxFadeManager>().size(), 2u);
    EXPECT_EQ(MergePair::Windows(pair.Upper), 5u);

    struct Step {
        float Lower;
        float Upper;
        float Width;
    };
    const std::vector<Step> steps = {
        {0.198f, 0.242f, 1.0f}, // 0.1 s: 40 % of the way to each other
        {0.22f, 0.22f, 2.0f},   // 0.2 s: met halfway, twice as wide
        {0.11f, 0.33f, 1.0f},   // 0.3 s: back in place
    };
    for (const Step& step : steps) {
        pair.S.RunFrame(0.1f);
        SCOPED_TRACE(pair.S.Now());
        EXPECT_NEAR(MergePair::Height(pair.Lower), step.Lower, 1e-5f);
        EXPECT_NEAR(MergePair::Height(pair.Upper), step.Upper, 1e-5f);
        EXPECT_NEAR(MergePair::Width(pair.Lower), step.Width, 1e-5f);
        EXPECT_NEAR(MergePair::Width(pair.Upper), step.Width, 1e-5f);
        EXPECT_EQ(pair.Lower.GetNode().GetLocalScale().y, 1.0f);
    }

    // The frame after the last window has applied the exact end values and left.
    pair.S.RunFrame(0.1f);
    EXPECT_EQ(pair.Lower.GetNode().GetLocalPosition(), Vec3(0.0f, 0.11f, 0.0f));
    EXPECT_EQ(pair.Upper.GetNode().GetLocalPosition(), Vec3(0.0f, 0.33f, 0.0f));
    EXPECT_EQ(pair.Lower.GetNode().GetLocalScale(), Vec3::One());
    EXPECT_EQ(MergePair::Windows(pair.Lower), 0u);
    EXPECT_EQ(MergePair::Windows(pair.Upper), 0u);
    EXPECT_EQ(pair.Lower.GetState(), RingState::Merging); // the cell sets it Idle
}

TEST(RingEfxManagerTest, BlendCutsTheFractionOffAndTheDimShadeFollows) {
    MergePair pair;
    pair.Merge();
    pair.S.RunFrames(3, 0.05f); // halfway through the blending window
    EXPECT_EQ(pair.Lower.GetCurrentColor(), Rgba32(255, 127, 0, 255));
    EXPECT_EQ(pair.Upper.GetCurrentColor(), Rgba32(127, 255, 0, 255));
    Material expected;
    CustomizationManager::ApplyMatCol(expected, {255, 127, 0, 255});
    EXPECT_EQ(pair.Lower.CurRenderer->Materials.front().GetColor("_ColorDim"),
              expected.GetColor("_ColorDim"));
    // The logical colour is the cell's to settle once the effect is over.
    EXPECT_EQ(pair.Lower.Type, Red);
    EXPECT_EQ(pair.Upper.Type, Green);
}

TEST(RingEfxManagerTest, FrameSkippingWindowsAppliesTheirEndValuesInOrder) {
    struct Case {
        float Delta;
        float LowerHeight;
        float Width;
        Rgba32 LowerColor;
    };
    const std::vector<Case> cases = {
        // Past the approach, halfway to the middle and through the swell.
        {0.15f, 0.209f, 1.5f, {255, 127, 0, 255}},
        // Past approach and swell, halfway back.
        {0.25f, 0.165f, 1.5f, YellowColor},
        // Past everything: back in place; no blending frame ever ran.
        {1.0f, 0.11f, 1.0f, Types::ConvertUIntToColor32(Red)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Delta);
        MergePair pair;
        pair.Merge();
        pair.S.RunFrame(c.Delta);
        EXPECT_NEAR(MergePair::Height(pair.Lower), c.LowerHeight, 1e-5f);
        EXPECT_NEAR(MergePair::Width(pair.Lower), c.Width, 1e-5f);
        EXPECT_EQ(pair.Lower.GetCurrentColor(), c.LowerColor);
    }
}

TEST(RingEfxManagerTest, DestroyedRingTakesItsWindowsAndTheOtherRingCarriesOn) {
    MergePair pair;
    pair.Merge();
    pair.S.RunFrame(0.1f);
    pair.S.TheScene.Destroy(pair.Upper.GetNode());
    pair.S.RunFrames(3, 0.1f);
    EXPECT_EQ(pair.Cell.GetChildCount(), 1u);
    EXPECT_EQ(pair.Lower.GetNode().GetLocalPosition(), Vec3(0.0f, 0.11f, 0.0f));
    EXPECT_EQ(pair.Lower.GetNode().GetLocalScale(), Vec3::One());
    EXPECT_EQ(MergePair::Windows(pair.Lower), 0u);
    EXPECT_TRUE(pair.S.TheScene.GetLog().Errors().empty());
}

TEST(RingEfxManagerTest, MergeWithAMissingRingIsRefusedAndTouchesNothing) {
    MergePair pair;
    pair.S.RingEfx->MergeRings(pair.Lower, nullptr, YellowColor);
    pair.S.RingEfx->MergeRings(pair.Lower, pair.Lower, YellowColor);
    EXPECT_EQ(pair.S.TheScene.GetLog().Errors().size(), 2u);
    EXPECT_EQ(pair.Lower.GetState(), RingState::Idle);
    EXPECT_EQ(MergePair::Windows(pair.Lower), 0u);
}

// Stands in for a cell's collapse: merges, waits the three phases on the
// scaled clock, then records what it sees and puts the pair back to rest.
class CollapseProbe : public Component {
public:
    Ref<RingEfxManager> Efx;
    Ref<RingManager> Lower;
    Ref<RingManager> Upper;
    bool MergeAfterAResume = false;

    bool WaitEnded = false;
    RingState LowerState = RingState::Idle;
    Vec3 LowerScale;
    Vec3 UpperScale;
    Vec3 LowerPos;
    Vec3 UpperPos;

protected:
    void OnUpdate() override {
        if (!Launched) {
            Launched = true;
            StartRoutine(Collapse());
        }
    }

private:
    Routine Collapse() {
        if (MergeAfterAResume) {
            co_await NextFrame(); // merge from the routine step, as a chained scan does
        }
        Efx->MergeRings(Lower, Upper, YellowColor);
        co_await WaitSeconds(Constants::RingMergePhase1Duration +
                             Constants::RingMergePhase2Duration +
                             Constants::RingMergePhase3Duration);
        WaitEnded = true;
        LowerState = Lower->GetState();
        LowerScale = Lower->GetNode().GetLocalScale();
        UpperScale = Upper->GetNode().GetLocalScale();
        LowerPos = Lower->GetNode().GetLocalPosition();
        UpperPos = Upper->GetNode().GetLocalPosition();
        Lower->SetState(RingState::Idle);
        Upper->SetState(RingState::Idle);
    }

    bool Launched = false;
};

TEST(RingEfxManagerTest, EveryWindowIsOverWhenTheCollapseWaitEnds) {
    const std::vector<float> deltas = {1.0f / 60.0f, 1.0f / 30.0f, 0.0173f, 0.05f,
                                       0.07f,        0.1f,         0.3f,    0.45f};
    const std::vector<double> clockAges = {0.0, 1000.37, 12345.678, 98765.43};
    const std::vector<float> timeScales = {1.0f, 0.37f};
    for (const float delta : deltas) {
        for (const double age : clockAges) {
            for (const float timeScale : timeScales) {
                for (const bool afterResume : {false, true}) {
                    SCOPED_TRACE(::testing::Message()
                                 << "delta " << delta << " age " << age << " scale " << timeScale
                                 << " resume " << afterResume);
                    MergePair pair;
                    if (age > 0.0) {
                        pair.S.RunFrame(static_cast<float>(age));
                    }
                    pair.S.TheScene.GetClock().SetTimeScale(timeScale);
                    auto& probe = pair.S.TheScene.CreateNode("Probe").AddComponent<CollapseProbe>();
                    probe.Efx = pair.S.RingEfx;
                    probe.Lower = pair.Lower;
                    probe.Upper = pair.Upper;
                    probe.MergeAfterAResume = afterResume;

                    const int frames = static_cast<int>(std::ceil(0.3f / (delta * timeScale))) + 4;
                    for (int i = 0; i < frames && !probe.WaitEnded; ++i) {
                        pair.S.RunFrame(delta);
                    }
                    ASSERT_TRUE(probe.WaitEnded);
                    EXPECT_EQ(probe.LowerState, RingState::Merging);
                    EXPECT_EQ(probe.LowerScale, Vec3::One());
                    EXPECT_EQ(probe.UpperScale, Vec3::One());
                    EXPECT_EQ(probe.LowerPos, Vec3(0.0f, 0.11f, 0.0f));
                    EXPECT_EQ(probe.UpperPos, Vec3(0.0f, 0.33f, 0.0f));

                    // No window is left to put a ring back into Merging.
                    pair.S.RunFrames(3, delta);
                    EXPECT_EQ(pair.Lower.GetState(), RingState::Idle);
                    EXPECT_EQ(pair.Upper.GetState(), RingState::Idle);
                    EXPECT_EQ(MergePair::Windows(pair.Lower), 0u);
                    EXPECT_EQ(MergePair::Windows(pair.Upper), 0u);
                }
            }
        }
    }
}

} // namespace
} // namespace tintrove

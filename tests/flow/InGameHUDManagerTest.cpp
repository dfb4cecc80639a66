// The HUD: which display the build switches show, the star bar and its markers
// against the move count, the moves counter's text and colour, the rules popup
// opening by itself on early levels, the panels at level start and end, and
// the display following undo.
#include "flow/InGameHUDManager.h"

#include "FlowTestScene.h"
#include "flow/InGameStarIndicatorManager.h"
#include "platform/storage/MemorySettingsStore.h"
#include "platform/ui/UIRect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tintrove {
namespace {

// The usual order in these tests is to build the game, call Wire, start the level with GoTo and
// then set move counts with SetSteps. Build switches decide which display exists, so some tests
// skip themselves. The store is shared by the scenes a test builds, but gtest gives each test a
// new fixture and with it a new store.
class InGameHUDManagerTest : public ::testing::Test {
protected:
    MemorySettingsStore Store;

    // Pointers to the elements Wire creates. They lie inside the game's scene, so they must not be
    // used once that game is gone.
    struct HudParts {
        SceneNode* Bar = nullptr;
        UIImage* Fill = nullptr;
        SceneNode* Moves = nullptr;
        TextLabel* MovesText = nullptr;
        StateAnimator* MovesAnimator = nullptr;
    };

    static InGameStarIndicatorManager& AddMarker(SceneNode& bar, const char* name) {
        SceneNode& marker = bar.CreateChild(name);
        // The x anchors start at 0.5, a value none of the expected results has, so a marker that
        // was not moved is noticed. The y anchors get two different values that XAnchor checks for
        // changes.
        marker.AddComponent<UIRect>().AnchorMin = {0.5f, 0.25f};
        marker.GetComponent<UIRect>()->AnchorMax = {0.5f, 0.75f};
        auto& indicator = marker.AddComponent<InGameStarIndicatorManager>();
        indicator.StarDimGO = &marker.CreateChild("Dim");
        indicator.StarHighlightGO = &marker.CreateChild("Lit");
        return indicator;
    }

    // The HUD's elements, wired as the scene wires them, in a game started at
    // the menu.
    static HudParts Wire(FlowTestScene& game) {
        HudParts parts;
        InGameHUDManager& hud = *game.HUDMgr;
        SceneNode& root = game.World.CreateNode("HudUi");
        parts.Bar = &root.CreateChild("StarProgress");
        parts.Fill = &parts.Bar->CreateChild("Fill").AddComponent<UIImage>();
        hud.StarProgressContainer = parts.Bar;
        hud.StarProgressFG = parts.Fill;
        hud.TwoStarIndicator = &AddMarker(*parts.Bar, "TwoStar");
        hud.ThreeStarIndicator = &AddMarker(*parts.Bar, "ThreeStar");
        parts.Moves = &root.CreateChild("MovesPanel");
        parts.MovesText = &parts.Moves->AddComponent<TextLabel>();
        parts.MovesAnimator = &parts.Moves->AddComponent<StateAnimator>();
        hud.MovesPanel = parts.Moves;
        hud.MovesText = parts.MovesText;
        hud.MovesTextAnimator = parts.MovesAnimator;
        hud.AllRulesUIMgr = game.RulesUIMgr;
        hud.ResetPanel = &root.CreateChild("ResetPanel");
        hud.RulesBtnPanel = &root.CreateChild("RulesBtnPanel");
        // The scene ran its first frame before these elements existed, so the settings are applied
        // by hand to show or hide them.
        hud.ApplyHUDSettings();
        return parts;
    }

    // Entries without a record, as swipes that found a cell busy leave.
    static void SetSteps(FlowTestScene& game, size_t steps) {
        // Entries are only added, so within one game the move counts have to be given in rising
        // order. A count below the present one changes nothing.
        while (static_cast<size_t>(game.RingsGridMgr->GetCurStepCount()) < steps) {
            game.RingsGridMgr->GetMoveHistory().BeginEntry();
        }
        // The history was changed directly, so the HUD is told by hand. This also refreshes the
        // display when no entry was added, as for zero moves.
        game.HUDMgr->OnStepTook();
    }
    // Asks for the highlight to be on and the dim star to be off, so a marker showing both does
    // not count as lit.
    static bool Lit(const InGameStarIndicatorManager& marker) {
        return marker.StarHighlightGO->IsActiveSelf() && !marker.StarDimGO->IsActiveSelf();
    }
    // Besides returning x, each call checks that the two x anchors agree and so keep the marker at
    // a single point of the bar's width.
    static float XAnchor(const InGameStarIndicatorManager& marker) {
        const UIRect& rect = *marker.GetNode().GetComponent<UIRect>();
        EXPECT_EQ(rect.AnchorMin.x, rect.AnchorMax.x);
        EXPECT_EQ(rect.AnchorMin.y, 0.25f); // the y anchors stay
        EXPECT_EQ(rect.AnchorMax.y, 0.75f);
        return rect.AnchorMin.x;
    }
};

TEST_F(InGameHUDManagerTest, TheBuildSwitchesChooseTheDisplay) {
    FlowTestScene game(Store);
    const HudParts parts = Wire(game);
    // The two conditions exclude each other, so at most one display is visible; with both switches
    // on, the star bar wins.
    EXPECT_EQ(parts.Bar->IsActiveSelf(), Constants::EnableStarsSystem);
    EXPECT_EQ(parts.Moves->IsActiveSelf(),
              !Constants::EnableStarsSystem && Constants::EnableStepsRestriction);
    if (!Constants::EnableStarsSystem && !Constants::EnableStepsRestriction) {
        // Neither display: moves change nothing on screen.
        game.GoTo("Goto InGame");
        // Twelve moves would alter either display, to a fill of 1 - 12/16 = 0.25 or to the text
        // "Moves: 12/15", so unchanged values mean that neither is updated.
        SetSteps(game, 12);
        EXPECT_EQ(parts.Fill->FillAmount, 1.0f);
        EXPECT_EQ(parts.MovesText->Text, "");
    }
}

TEST_F(InGameHUDManagerTest, TheStarBarDrainsAndItsMarkersDimAsTheirCountsPass) {
    if (!Constants::EnableStarsSystem) {
        GTEST_SKIP() << "built without the star system";
    }
    struct Step {
        size_t Moves;
        float Fill;
        bool ThreeLit;
        bool TwoLit;
    };
    struct Case {
        int32_t Best;
        int32_t ProgressSteps;
        float TwoX;
        float ThreeX;
        std::vector<Step> Steps;
    };
    // The bar is one step longer than the two-star limit: 15 + 1 = 16 for a best count of 10. Fill
    // is 1 - moves/16, so 10 moves leave 0.375 and 30 stop at 0. Markers stand where the fill is
    // at their limit, at 1 - 15/16 = 0.0625 and 1 - 10/16 = 0.375. The extra step also keeps the
    // length at 1 for a best count of 0, which avoids dividing by zero.
    const std::vector<Case> cases = {
        {10,
         16,
         0.0625f,
         0.375f,
         {{0, 1.0f, true, true},
          {10, 0.375f, true, true},
          {11, 0.3125f, false, true},
          {15, 0.0625f, false, true},
          {16, 0.0f, false, false},
          {30, 0.0f, false, false}}},
        {0, 1, 1.0f, 1.0f, {{0, 1.0f, true, true}, {1, 0.0f, false, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Best);
        FlowSceneOptions options;
        options.BestMovesCount = c.Best;
        FlowTestScene game(Store, options);
        const HudParts parts = Wire(game);
        game.GoTo("Goto InGame");
        EXPECT_EQ(game.HUDMgr->ProgressSteps, c.ProgressSteps);
        // The positions are read before any move is made, so they depend on the level's limits
        // alone.
        EXPECT_FLOAT_EQ(XAnchor(*game.HUDMgr->TwoStarIndicator), c.TwoX);
        EXPECT_FLOAT_EQ(XAnchor(*game.HUDMgr->ThreeStarIndicator), c.ThreeX);
        for (const Step& step : c.Steps) {
            SCOPED_TRACE(step.Moves);
            SetSteps(game, step.Moves);
            // The fill and the markers are checked together: at exactly 10 moves the three-star
            // marker is still lit, and the eleventh move dims it.
            EXPECT_FLOAT_EQ(parts.Fill->FillAmount, step.Fill);
            EXPECT_EQ(Lit(*game.HUDMgr->ThreeStarIndicator), step.ThreeLit);
            EXPECT_EQ(Lit(*game.HUDMgr->TwoStarIndicator), step.TwoLit);
        }
    }
}

TEST_F(InGameHUDManagerTest, TheMovesCounterReddensFromTheBestCountToTheLimit) {
    if (Constants::EnableStarsSystem || !Constants::EnableStepsRestriction) {
        GTEST_SKIP() << "built without the moves counter";
    }
    struct Step {
        size_t Moves;
        std::string Text;
        float Red;
    };
    struct Case {
        int32_t Best; // limit 15 for 10, 1 for 1
        std::vector<Step> Steps;
    };
    // Red grows from the best count to the limit: 12 moves give (12 - 10) / (15 - 10) = 0.4. With
    // a best count of 1 the limit is also 1, so there is no range to divide by and red is full at
    // once.
    const std::vector<Case> cases = {
        {10,
         {{0, "Moves: 0/15", 0.0f},
          {3, "Moves: 3/15", 0.0f},
          {10, "Moves: 10/15", 0.0f},
          {12, "Moves: 12/15", 0.4f},
          {15, "Moves: 15/15", 1.0f}}},
        // No moves to spare: red from the best count on.
        {1, {{0, "Moves: 0/1", 0.0f}, {1, "Moves: 1/1", 1.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Best);
        FlowSceneOptions options;
        options.BestMovesCount = c.Best;
        FlowTestScene game(Store, options);
        const HudParts parts = Wire(game);
        game.GoTo("Goto InGame");
        for (const Step& step : c.Steps) {
            SCOPED_TRACE(step.Moves);
            SetSteps(game, step.Moves);
            EXPECT_EQ(parts.MovesText->Text, step.Text);
            EXPECT_NEAR(parts.MovesText->Color.r, step.Red, 1e-5f);
            // Green stays at zero and alpha at one, so the colour runs from black to red without
            // fading.
            EXPECT_EQ(parts.MovesText->Color.g, 0.0f);
            EXPECT_EQ(parts.MovesText->Color.a, 1.0f);
        }
        // "pop" fires once per change of text, not per refresh.
        const size_t pops = parts.MovesAnimator->GetFiredTriggers().size();
        game.HUDMgr->OnStepTook();
        EXPECT_EQ(parts.MovesAnimator->GetFiredTriggers().size(), pops);
        // The rows each show a different text and SetSteps refreshes once per row, so the number
        // of pops equals the number of rows. Going from 3 to 10 moves is one pop, not seven.
        EXPECT_EQ(pops, c.Steps.size());
    }
}

TEST_F(InGameHUDManagerTest, TheRulesPopupOpensByItselfOnEarlyLevelsWithRules) {
    struct Case {
        const char* Name;
        int32_t LevelIdx;
        bool HasRules;
        bool OpenBefore;
        bool OpenAfter;
    };
    // Index 9 is the last that opens the popup and index 10 the first that does not. OpenBefore is
    // the opposite of the expected result in each row, so a start that did nothing would fail.
    const std::vector<Case> cases = {
        {"level index 9 with rules opens", 9, true, false, true},
        {"level index 10 with rules closes", 10, true, true, false},
        {"a level without rules closes", 2, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FlowTestScene game(Store);
        Wire(game);
        game.LevelsMgr->CurLevelIdx = c.LevelIdx;
        if (c.HasRules) {
            // The numbers are filler colours; what matters here is that the level has a rule at
            // all.
            game.LevelsMgr->CurLevelMetadata->MixingRules.emplace_back(1u, 2u, 3u);
        }
        c.OpenBefore ? game.RulesUIMgr->ShowRulesUI() : game.RulesUIMgr->HideRulesUI();
        game.HUDMgr->StartNewGame();
        // The popup opens after a delay, not during the call: it is still closed at 0.45 s and
        // open by 0.55 s. The closing cases run no time, so there the popup must close at once.
        if (c.OpenAfter) {
            EXPECT_FALSE(game.RulesUIMgr->GetIsActive());
            game.Driver.RunSeconds(0.45f);
            EXPECT_FALSE(game.RulesUIMgr->GetIsActive());
            game.Driver.RunSeconds(0.1f);
        }
        EXPECT_EQ(game.RulesUIMgr->GetIsActive(), c.OpenAfter);
    }

    // A retry of the level it last opened for leaves the popup as the player left it.
    FlowTestScene game(Store);
    Wire(game);
    game.LevelsMgr->CurLevelIdx = 3;
    game.LevelsMgr->CurLevelMetadata->MixingRules.emplace_back(1u, 2u, 3u);
    game.HUDMgr->StartNewGame();
    // Long enough for the delayed opening to have happened.
    game.Driver.RunSeconds(0.6f);
    EXPECT_TRUE(game.RulesUIMgr->GetIsActive());
    // Tries both choices on the same level index. The wait after each restart is longer than the
    // opening delay, so an unwanted late opening would be seen in the closed case.
    for (const bool open : {false, true}) {
        open ? game.HUDMgr->ShowRulesUIPanel() : game.HUDMgr->CloseRulesUIPanel();
        game.HUDMgr->StartNewGame();
        game.Driver.RunSeconds(0.6f);
        EXPECT_EQ(game.RulesUIMgr->GetIsActive(), open);
    }
}

TEST_F(InGameHUDManagerTest, PanelsShowForPlayHideAtTheEndAndTheDisplayFollowsUndo) {
    FlowTestScene game(Store);
    const HudParts parts = Wire(game);
    game.GoTo("Goto InGame");
    EXPECT_TRUE(game.HUDMgr->ResetPanel->IsActiveSelf());
    EXPECT_TRUE(game.HUDMgr->RulesBtnPanel->IsActiveSelf());

    // What the active display shows for the moves made.
    const auto shown = [&] {
        return Constants::EnableStarsSystem ? std::to_string(parts.Fill->FillAmount)
                                            : parts.MovesText->Text;
    };
    const std::string atStart = shown();
    ASSERT_TRUE(game.RingsGridMgr->OnSwipeRight(game.RingsGridMgr->GetGridCell(0, 0), true));
    const std::string afterMove = shown();
    game.RingsGridMgr->PerformUndo();
    EXPECT_EQ(shown(), atStart);
    // With both switches off there is nothing to compare, since both texts are empty.
    if (Constants::EnableStarsSystem || Constants::EnableStepsRestriction) {
        EXPECT_NE(afterMove, atStart);
    }

    // The panels hide at this step already, before the graph goes to the level-complete screen.
    game.InGameMgr->PrepareForLevelComplete();
    EXPECT_FALSE(game.HUDMgr->ResetPanel->IsActiveSelf());
    EXPECT_FALSE(game.HUDMgr->RulesBtnPanel->IsActiveSelf());
    game.GoTo("Goto LevelComplete");
    // The retry starts the level again, and that start is what brings the panels back.
    game.GameStateMgr->OnLCRetryButtonPressed();
    EXPECT_TRUE(game.HUDMgr->ResetPanel->IsActiveSelf());
    EXPECT_TRUE(game.HUDMgr->RulesBtnPanel->IsActiveSelf());
    EXPECT_TRUE(game.World.GetLog().Errors().empty());
}

} // namespace
} // namespace tintrove

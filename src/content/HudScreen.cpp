// Builds the in-game HUD on the canvas and wires its labels, star markers and
// buttons to the HUD manager and the board.
#include "content/HudScreen.h"

#include "board/RingsGridManager.h"
#include "content/GameSprites.h"
#include "content/ScreenParts.h"
#include "flow/InGameHUDManager.h"
#include "flow/InGameHintManager.h"
#include "flow/InGameStarIndicatorManager.h"
#include "flow/RefGOManager.h"
#include "platform/parts/StateAnimator.h"
#include "platform/ui/UIRect.h"
#include "scene/SafeAreaUIAdjust.h"

#include <cmath>

namespace tintrove {

namespace {

constexpr ColorRGBA StarGold{1.0f, 0.78f, 0.2f, 1.0f};
constexpr ColorRGBA StarDim{0.55f, 0.53f, 0.6f, 0.6f};

// A quick swell of the panel when its number changes.
AnimationClip Pop() {
    constexpr float length = 0.25f;
    return {length, false, [](SceneNode& node, float time) {
                const float swell = 0.15f * (1.0f - std::abs(2.0f * time / length - 1.0f));
                node.SetLocalScale({1.0f + swell, 1.0f + swell, 1.0f});
            }};
}

InGameStarIndicatorManager& AddStarMarker(SceneNode& bar, const char* name) {
    SceneNode& marker = ScreenParts::Panel(bar, name, {1.0f, 0.5f}, {0.0f, 0.0f}, {90.0f, 90.0f});
    auto& indicator = marker.AddComponent<InGameStarIndicatorManager>();
    indicator.StarDimGO = &ScreenParts::Image(marker, "Dim", {0.5f, 0.5f}, {}, {90.0f, 90.0f},
                                              SpriteNames::Star, StarDim)
                               .GetNode();
    indicator.StarHighlightGO = &ScreenParts::Image(marker, "Lit", {0.5f, 0.5f}, {}, {90.0f, 90.0f},
                                                    SpriteNames::Star, StarGold)
                                     .GetNode();
    return indicator;
}

} // namespace

Button& BuildHudScreen(SceneNode& hud, RefGOManager& hub, InGameHintManager& hint) {
    InGameHUDManager& hudMgr = *hub.InGameHUDMgr;
    hub.LevelText =
        &ScreenParts::Label(hud, "LevelText", {0.5f, 1.0f}, {0.0f, -170.0f}, "1", 96.0f);
    // The top row steps down below a notch.
    hub.LevelText->GetNode().AddComponent<SafeAreaUIAdjust>();

    // The bar drains from the right as moves are made; each marker sits where
    // the fill's edge is when its star's move count is reached.
    SceneNode& bar =
        ScreenParts::Panel(hud, "StarProgress", {0.5f, 1.0f}, {0.0f, -290.0f}, {720.0f, 44.0f});
    bar.AddComponent<SafeAreaUIAdjust>();
    UIImage& track = bar.AddComponent<UIImage>();
    track.Image.Name = SpriteNames::BarFill;
    track.Color = {0.86f, 0.84f, 0.88f, 1.0f};
    UIImage& fill =
        ScreenParts::Image(bar, "Fill", {0.0f, 0.0f}, {}, {}, SpriteNames::BarFill, StarGold);
    fill.GetNode().GetComponent<UIRect>()->Stretch();
    fill.Fill = UIImage::FillKind::Horizontal;
    hudMgr.StarProgressContainer = &bar;
    hudMgr.StarProgressFG = &fill;
    hudMgr.TwoStarIndicator = &AddStarMarker(bar, "TwoStar");
    hudMgr.ThreeStarIndicator = &AddStarMarker(bar, "ThreeStar");

    SceneNode& moves =
        ScreenParts::Panel(hud, "MovesPanel", {0.5f, 1.0f}, {0.0f, -290.0f}, {560.0f, 100.0f});
    moves.AddComponent<SafeAreaUIAdjust>();
    hudMgr.MovesText =
        &ScreenParts::Label(moves, "MovesText", {0.5f, 0.5f}, {}, "Moves: 0/0", 64.0f);
    moves.AddComponent<StateAnimator>().Clips["pop"] = Pop();
    hudMgr.MovesPanel = &moves;

    // Reset, Undo, Redo, Hint and Rules stand evenly spaced across the bottom:
    // the reset panel holds the first four, the rules panel the last.
    SceneNode& resetPanel =
        ScreenParts::Panel(hud, "ResetPanel", {0.5f, 0.0f}, {-105.0f, 330.0f}, {840.0f, 200.0f});
    Ref<RingsGridManager> board = hub.RingsGridMgr;
    ScreenParts::PlainButton(resetPanel, "Reset", {0.125f, 0.5f}, {}, {180.0f, 180.0f}, "Reset")
        .AddOnClick([board] {
            if (RingsGridManager* target = board.Get()) {
                target->PerfromReset();
            }
        });
    ScreenParts::PlainButton(resetPanel, "Undo", {0.375f, 0.5f}, {}, {180.0f, 180.0f}, "Undo")
        .AddOnClick([board] {
            if (RingsGridManager* target = board.Get()) {
                target->PerformUndo();
            }
        });
    ScreenParts::PlainButton(resetPanel, "Redo", {0.625f, 0.5f}, {}, {180.0f, 180.0f}, "Redo")
        .AddOnClick([board] {
            if (RingsGridManager* target = board.Get()) {
                target->PerformRedo();
            }
        });
    Ref<InGameHintManager> hintRef = &hint;
    ScreenParts::PlainButton(resetPanel, "Hint", {0.875f, 0.5f}, {}, {180.0f, 180.0f}, "Hint")
        .AddOnClick([hintRef] {
            if (InGameHintManager* target = hintRef.Get()) {
                target->ShowHint();
            }
        });
    hudMgr.ResetPanel = &resetPanel;

    SceneNode& rulesPanel =
        ScreenParts::Panel(hud, "RulesBtnPanel", {0.5f, 0.0f}, {420.0f, 330.0f}, {200.0f, 200.0f});
    Ref<InGameHUDManager> hudRef = &hudMgr;
    Button& rules =
        ScreenParts::PlainButton(rulesPanel, "Rules", {0.5f, 0.5f}, {}, {180.0f, 180.0f}, "Rules");
    rules.AddOnClick([hudRef] {
        if (InGameHUDManager* target = hudRef.Get()) {
            target->ShowRulesUIPanel();
        }
    });
    hudMgr.RulesBtnPanel = &rulesPanel;
    return rules;
}

} // namespace tintrove

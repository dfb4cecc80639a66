// Builds the in-game HUD on the canvas and wires its labels, star markers and
// buttons to the HUD manager and the board.
#include "content/HudScreen.h"

#include "board/RingsGridManager.h"
#include "content/GameSprites.h"
#include "content/ScreenParts.h"
#include "flow/InGameHUDManager.h"
#include "flow/InGameHintManager.h"
#include "flow/InGameStarIndicatorManager.h"
#include "hub/RefGOManager.h"
#include "platform/parts/StateAnimator.h"
#include "platform/scene/SceneNode.h"
#include "platform/ui/UIElements.h"
#include "platform/ui/UIRect.h"
#include "scene/SafeAreaUIAdjust.h"

#include <cmath>

namespace tintrove {

namespace {

constexpr ColorRGBA StarGold{1.0f, 0.78f, 0.2f, 1.0f};
constexpr ColorRGBA StarDim{0.55f, 0.53f, 0.6f, 0.6f};
// The bottom row of five buttons: centre to centre, their height above the
// screen's bottom edge, their size and their captions' size, so that the row
// fits the narrowest canvas a tall phone gives (about 940 units).
constexpr float ButtonSpacing = 180.0f;
constexpr float BottomRowY = 330.0f;
constexpr float RowButtonSize = 160.0f;
constexpr float RowCaptionSize = 46.0f;

// One button of the bottom row at `x` (a fraction) of its panel.
Button& RowButton(SceneNode& panel, const char* name, float x) {
    Button& button =
        ScreenParts::PlainButton(panel, name, {x, 0.5f}, {}, {RowButtonSize, RowButtonSize}, name);
    if (SceneNode* caption = button.GetNode().Find("Caption")) {
        caption->GetComponent<TextLabel>()->FontSize = RowCaptionSize;
    }
    return button;
}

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
    // Between the gear in one corner and the coin panel in the other.
    hub.LevelText->GetNode().GetComponent<UIRect>()->SizeDelta.x = 360.0f;

    // The bar drains from the right as moves are made; each marker sits where
    // the fill's edge is when its star's move count is reached.
    SceneNode& bar =
        ScreenParts::Panel(hud, "StarProgress", {0.5f, 1.0f}, {0.0f, -290.0f}, {720.0f, 44.0f});
    bar.AddComponent<SafeAreaUIAdjust>();
    UIImage& track = bar.AddComponent<UIImage>();
    track.Image = GameSprite(SpriteNames::BarFill);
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

    // Reset, Undo, Redo, Hint and Rules stand evenly spaced across the bottom,
    // centred: the reset panel holds the first four, the rules panel the last.
    SceneNode& resetPanel =
        ScreenParts::Panel(hud, "ResetPanel", {0.5f, 0.0f}, {-ButtonSpacing * 0.5f, BottomRowY},
                           {ButtonSpacing * 4.0f, 200.0f});
    Ref<RingsGridManager> board = hub.RingsGridMgr;
    RowButton(resetPanel, "Reset", 0.125f).AddOnClick([board] {
        if (RingsGridManager* target = board.Get()) {
            target->PerfromReset();
        }
    });
    RowButton(resetPanel, "Undo", 0.375f).AddOnClick([board] {
        if (RingsGridManager* target = board.Get()) {
            target->PerformUndo();
        }
    });
    RowButton(resetPanel, "Redo", 0.625f).AddOnClick([board] {
        if (RingsGridManager* target = board.Get()) {
            target->PerformRedo();
        }
    });
    Ref<InGameHintManager> hintRef = &hint;
    RowButton(resetPanel, "Hint", 0.875f).AddOnClick([hintRef] {
        if (InGameHintManager* target = hintRef.Get()) {
            target->ShowHint();
        }
    });
    hudMgr.ResetPanel = &resetPanel;

    SceneNode& rulesPanel = ScreenParts::Panel(
        hud, "RulesBtnPanel", {0.5f, 0.0f}, {ButtonSpacing * 2.0f, BottomRowY}, {200.0f, 200.0f});
    Ref<InGameHUDManager> hudRef = &hudMgr;
    Button& rules = RowButton(rulesPanel, "Rules", 0.5f);
    rules.AddOnClick([hudRef] {
        if (InGameHUDManager* target = hudRef.Get()) {
            target->ShowRulesUIPanel();
        }
    });
    hudMgr.RulesBtnPanel = &rulesPanel;
    return rules;
}

} // namespace tintrove

// Builds the in-game HUD on the canvas and wires its labels, star markers and
// buttons to the HUD manager and the board.
#include "content/HudScreen.h"

#include "board/RingsGridManager.h"
#include "content/GameSprites.h"
#include "content/ScreenParts.h"
#include "flow/InGameHUDManager.h"
#include "flow/InGameHintManager.h"
#include "flow/InGameManager.h"
#include "flow/InGameStarIndicatorManager.h"
#include "hub/RefGOManager.h"
#include "platform/parts/StateAnimator.h"
#include "platform/scene/SceneNode.h"
#include "platform/ui/OrientedRect.h"
#include "platform/ui/UIElements.h"
#include "platform/ui/UIRect.h"

#include <cmath>

namespace tintrove {

namespace {

constexpr ColorRGBA StarGold{1.0f, 0.78f, 0.2f, 1.0f};
constexpr ColorRGBA StarDim{0.55f, 0.53f, 0.6f, 0.6f};
// On a portrait screen the top rows hold the level number and the moves, the
// bottom row the five buttons, evenly spaced and centred; the board takes the
// height between them. On a landscape screen the level number and the moves
// stand in a column on the left and the buttons in one on the right, and the
// board takes the whole height between the two.
constexpr float ButtonSpacing = 180.0f;
constexpr float BottomRowY = 330.0f;
constexpr float RowButtonSize = 160.0f;
constexpr float RowCaptionSize = 46.0f;
constexpr float LeftColumnX = 250.0f;
constexpr float LeftColumnWidth = 460.0f;
constexpr float RightColumnX = -230.0f;
// The rows below the top row, from the top of the safe area.
constexpr float MovesRowY = -250.0f;
constexpr float NoticeRowY = -420.0f;

// A rectangle that keeps `low` (left, bottom) and `high` (right, top) units in
// from its parent's edges.
UIRectValues Inset(Vec2 low, Vec2 high) {
    return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, (low - high) * 0.5f, (low + high) * -1.0f};
}

// One button of the bottom row at `x` (a fraction) of its panel; on a
// landscape screen at `landscape` (fractions) of its panel.
Button& RowButton(SceneNode& panel, const char* name, float x, Vec2 landscape) {
    Button& button =
        ScreenParts::PlainButton(panel, name, {x, 0.5f}, {}, {RowButtonSize, RowButtonSize}, name);
    if (SceneNode* caption = button.GetNode().Find("Caption")) {
        caption->GetComponent<TextLabel>()->FontSize = RowCaptionSize;
    }
    ScreenParts::Landscape(button.GetNode(), landscape, {}, {RowButtonSize, RowButtonSize});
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
    // Everything of the HUD stands clear of a notch.
    ScreenParts::InSafeArea(hud);
    hub.LevelText =
        &ScreenParts::Label(hud, "LevelText", {0.5f, 1.0f}, {0.0f, -110.0f}, "1", 96.0f);
    // Between the gear in one corner and the coin panel in the other.
    hub.LevelText->GetNode().GetComponent<UIRect>()->SizeDelta.x = 360.0f;
    ScreenParts::Landscape(hub.LevelText->GetNode(), {0.0f, 1.0f}, {330.0f, -110.0f},
                           {240.0f, 134.0f});

    // The board is framed into what the HUD leaves free.
    SceneNode& boardArea = ScreenParts::FullPanel(hud, "BoardArea");
    Inset({30.0f, BottomRowY + 110.0f}, {30.0f, -NoticeRowY + 80.0f})
        .ApplyTo(*boardArea.GetComponent<UIRect>());
    ScreenParts::Landscape(boardArea, Inset({LeftColumnX + LeftColumnWidth * 0.5f + 20.0f, 170.0f},
                                            {-RightColumnX + 230.0f, 40.0f}));
    if (InGameManager* camera = hub.InGameMgr.Get()) {
        camera->BoardAreaGO = &boardArea;
    }

    // The bar drains from the right as moves are made; each marker sits where
    // the fill's edge is when its star's move count is reached.
    SceneNode& bar =
        ScreenParts::Panel(hud, "StarProgress", {0.5f, 1.0f}, {0.0f, MovesRowY}, {720.0f, 44.0f});
    ScreenParts::Landscape(bar, {0.0f, 1.0f}, {LeftColumnX, MovesRowY}, {400.0f, 44.0f});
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
        ScreenParts::Panel(hud, "MovesPanel", {0.5f, 1.0f}, {0.0f, MovesRowY}, {560.0f, 100.0f});
    ScreenParts::Landscape(moves, {0.0f, 1.0f}, {LeftColumnX, MovesRowY},
                           {LeftColumnWidth, 100.0f});
    hudMgr.MovesText =
        &ScreenParts::Label(moves, "MovesText", {0.5f, 0.5f}, {}, "Moves: 0/0", 64.0f);
    // As wide as the panel, which is narrower in the landscape column.
    ScreenParts::SpanWidth(hudMgr.MovesText->GetNode());
    moves.AddComponent<StateAnimator>().Clips["pop"] = Pop();
    hudMgr.MovesPanel = &moves;

    // Reset, Undo, Redo, Hint and Rules stand evenly spaced across the bottom,
    // centred: the reset panel holds the first four, the rules panel the last.
    SceneNode& resetPanel =
        ScreenParts::Panel(hud, "ResetPanel", {0.5f, 0.0f}, {-ButtonSpacing * 0.5f, BottomRowY},
                           {ButtonSpacing * 4.0f, 200.0f});
    ScreenParts::Landscape(resetPanel, {1.0f, 0.5f}, {RightColumnX, 120.0f}, {400.0f, 400.0f});
    Ref<RingsGridManager> board = hub.RingsGridMgr;
    RowButton(resetPanel, "Reset", 0.125f, {0.25f, 0.75f}).AddOnClick([board] {
        if (RingsGridManager* target = board.Get()) {
            target->PerfromReset();
        }
    });
    RowButton(resetPanel, "Undo", 0.375f, {0.75f, 0.75f}).AddOnClick([board] {
        if (RingsGridManager* target = board.Get()) {
            target->PerformUndo();
        }
    });
    RowButton(resetPanel, "Redo", 0.625f, {0.25f, 0.25f}).AddOnClick([board] {
        if (RingsGridManager* target = board.Get()) {
            target->PerformRedo();
        }
    });
    Ref<InGameHintManager> hintRef = &hint;
    RowButton(resetPanel, "Hint", 0.875f, {0.75f, 0.25f}).AddOnClick([hintRef] {
        if (InGameHintManager* target = hintRef.Get()) {
            target->ShowHint();
        }
    });
    hudMgr.ResetPanel = &resetPanel;
    // What stands below the board: the bottom row, or in landscape only the
    // foot of the screen (the banner's strip); the first-play guide keeps
    // above it.
    SceneNode& floor =
        ScreenParts::Panel(hud, "GuideFloor", {0.5f, 0.0f}, {-ButtonSpacing * 0.5f, BottomRowY},
                           {ButtonSpacing * 4.0f, 200.0f});
    ScreenParts::Landscape(floor, {0.5f, 0.0f}, {0.0f, 80.0f}, {1080.0f, 160.0f});

    SceneNode& rulesPanel = ScreenParts::Panel(
        hud, "RulesBtnPanel", {0.5f, 0.0f}, {ButtonSpacing * 2.0f, BottomRowY}, {200.0f, 200.0f});
    ScreenParts::Landscape(rulesPanel, {1.0f, 0.5f}, {RightColumnX, -230.0f}, {200.0f, 200.0f});
    Ref<InGameHUDManager> hudRef = &hudMgr;
    Button& rules = RowButton(rulesPanel, "Rules", 0.5f, {0.5f, 0.5f});
    rules.AddOnClick([hudRef] {
        if (InGameHUDManager* target = hudRef.Get()) {
            target->ShowRulesUIPanel();
        }
    });
    hudMgr.RulesBtnPanel = &rulesPanel;
    return rules;
}

} // namespace tintrove

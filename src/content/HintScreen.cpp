#include "content/HintScreen.h"

#include "board/RingsGridManager.h"
#include "content/GameSprites.h"
#include "content/ScreenParts.h"
#include "flow/InGameHintManager.h"
#include "flow/InGameManager.h"
#include "flow/InGameWinnableUIManager.h"
#include "hub/RefGOManager.h"
#include "platform/scene/SceneNode.h"
#include "platform/ui/UIElements.h"
#include "platform/ui/UIRect.h"

namespace tintrove {

namespace {

// Where the hand image's fingertip is, as a fraction of the image.
constexpr Vec2 Fingertip{0.52f, 0.93f};
constexpr ColorRGBA NoticeColor{1.0f, 1.0f, 1.0f, 0.92f};

} // namespace

void BuildHintScreen(SceneNode& hud, RefGOManager& hub, InGameHintManager& hint,
                     InGameWinnableUIManager& winnable) {
    // Both stand between the top row and the destinations, below the moves
    // counter of the build that has one; they never show together.
    hint.HintStatusText =
        &ScreenParts::Label(hud, "HintStatus", {0.5f, 1.0f}, {0.0f, -410.0f}, "", 44.0f);
    hint.HintStatusText->GetNode().SetActive(false);

    SceneNode& notice =
        ScreenParts::Panel(hud, "LostNotice", {0.5f, 1.0f}, {0.0f, -410.0f}, {900.0f, 130.0f});
    UIImage& card = notice.AddComponent<UIImage>();
    card.Image = GameSprite(SpriteNames::BarFill);
    card.Color = NoticeColor;
    TextLabel& text =
        ScreenParts::Label(notice, "Text", {0.0f, 0.5f}, {265.0f, 0.0f}, "No win from here", 48.0f);
    text.GetNode().GetComponent<UIRect>()->SizeDelta.x = 490.0f;
    Ref<RingsGridManager> board = hub.RingsGridMgr;
    ScreenParts::PlainButton(notice, "Undo", {1.0f, 0.5f}, {-315.0f, 0.0f}, {190.0f, 100.0f},
                             "Undo")
        .AddOnClick([board] {
            if (RingsGridManager* target = board.Get()) {
                target->PerformUndo();
            }
        });
    ScreenParts::PlainButton(notice, "Reset", {1.0f, 0.5f}, {-110.0f, 0.0f}, {190.0f, 100.0f},
                             "Reset")
        .AddOnClick([board] {
            if (RingsGridManager* target = board.Get()) {
                target->PerfromReset();
            }
        });
    notice.SetActive(false);
    winnable.LostNotice = &notice;

    if (SceneNode* moves = hud.Find("MovesPanel")) {
        winnable.BestRemainingText =
            &ScreenParts::Label(*moves, "BestRemaining", {0.5f, 0.0f}, {0.0f, -24.0f}, "", 40.0f);
    }

    // The hand pointer, over the whole screen so its anchors are fractions of
    // it; it never takes a touch meant for the board or a button.
    UIImage& hand = ScreenParts::Image(hud, "PointingHand", {0.5f, 0.5f}, {0.0f, 0.0f},
                                       {130.0f, 130.0f}, SpriteNames::Hand);
    hand.RaycastTarget = false;
    UIRect& handRect = *hand.GetNode().GetComponent<UIRect>();
    handRect.Pivot = Fingertip;
    hand.GetNode().SetActive(false);
    hint.PointingHandGO = &hand.GetNode();
    hint.PointingHandImgRect = &handRect;
    if (InGameManager* camera = hub.InGameMgr.Get()) {
        camera->PointingHandGO = &hand.GetNode();
        camera->PointingHandImgRect = &handRect;
    }
}

} // namespace tintrove

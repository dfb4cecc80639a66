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
    // Both stand between the top row and the board, below the moves counter
    // of the build that has one (in the left column on a landscape screen);
    // they never show together.
    hint.HintStatusText =
        &ScreenParts::Label(hud, "HintStatus", {0.5f, 1.0f}, {0.0f, -420.0f}, "", 44.0f);
    ScreenParts::Landscape(hint.HintStatusText->GetNode(), {0.0f, 1.0f}, {250.0f, -420.0f},
                           {460.0f, 130.0f});
    hint.HintStatusText->GetNode().SetActive(false);

    SceneNode& notice =
        ScreenParts::Panel(hud, "LostNotice", {0.5f, 1.0f}, {0.0f, -420.0f}, {940.0f, 160.0f});
    ScreenParts::Landscape(notice, {0.0f, 1.0f}, {250.0f, -500.0f}, {460.0f, 300.0f});
    UIImage& card = notice.AddComponent<UIImage>();
    card.Image = GameSprite(SpriteNames::BarFill);
    card.Color = NoticeColor;
    TextLabel& text =
        ScreenParts::Label(notice, "Text", {0.0f, 0.5f}, {265.0f, 0.0f}, "No win from here", 48.0f);
    text.GetNode().GetComponent<UIRect>()->SizeDelta.x = 490.0f;
    ScreenParts::Landscape(text.GetNode(), {0.5f, 1.0f}, {0.0f, -70.0f}, {440.0f, 70.0f});
    Ref<RingsGridManager> board = hub.RingsGridMgr;
    Button& undo = ScreenParts::PlainButton(notice, "Undo", {1.0f, 0.5f}, {-320.0f, 0.0f},
                                            {190.0f, 140.0f}, "Undo");
    undo.AddOnClick([board] {
        if (RingsGridManager* target = board.Get()) {
            target->PerformUndo();
        }
    });
    ScreenParts::Landscape(undo.GetNode(), {0.5f, 0.0f}, {-105.0f, 100.0f}, {190.0f, 140.0f});
    Button& reset = ScreenParts::PlainButton(notice, "Reset", {1.0f, 0.5f}, {-115.0f, 0.0f},
                                             {190.0f, 140.0f}, "Reset");
    reset.AddOnClick([board] {
        if (RingsGridManager* target = board.Get()) {
            target->PerfromReset();
        }
    });
    ScreenParts::Landscape(reset.GetNode(), {0.5f, 0.0f}, {105.0f, 100.0f}, {190.0f, 140.0f});
    notice.SetActive(false);
    winnable.LostNotice = &notice;

    if (SceneNode* moves = hud.Find("MovesPanel")) {
        winnable.BestRemainingText =
            &ScreenParts::Label(*moves, "BestRemaining", {0.5f, 0.0f}, {0.0f, -24.0f}, "", 40.0f);
        ScreenParts::SpanWidth(winnable.BestRemainingText->GetNode());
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

// Builds the first-play hint under the HUD: two lines of text between the
// board and the buttons (kept off the board wherever it stands), and a hand
// that shows the first move on the board.
#include "content/FirstPlayGuide.h"

#include "board/FirstMoveHint.h"
#include "content/GameSprites.h"
#include "content/ScreenParts.h"
#include "hub/RefGOManager.h"
#include "platform/scene/SceneNode.h"
#include "platform/ui/UIElements.h"
#include "platform/ui/UIRect.h"

namespace tintrove {

namespace {

// Where the hand image's fingertip is, as a fraction of the image.
constexpr Vec2 Fingertip{0.52f, 0.93f};
// Text keeps this far from the screen's sides.
constexpr float TextWidth = 860.0f;

} // namespace

SceneNode& BuildFirstPlayGuide(SceneNode& hud, RefGOManager& hub, UIRect& buttons) {
    SceneNode& guide =
        ScreenParts::Panel(hud, "FirstPlayGuide", {0.5f, 0.5f}, {0.0f, -300.0f}, {900.0f, 240.0f});
    // The text moves below a board that reaches its place (FirstMoveHint).
    SceneNode& text =
        ScreenParts::Panel(guide, "Text", {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 240.0f});
    TextLabel& hint = ScreenParts::Label(text, "Hint", {0.5f, 1.0f}, {0.0f, -75.0f},
                                         "Swipe a stack onto its neighbour", 60.0f);
    hint.GetNode().GetComponent<UIRect>()->SizeDelta = {TextWidth, 150.0f};
    TextLabel& detail = ScreenParts::Label(text, "Detail", {0.5f, 0.0f}, {0.0f, 35.0f},
                                           "Same colours stack, mixing colours blend", 40.0f);
    detail.GetNode().GetComponent<UIRect>()->SizeDelta = {TextWidth, 70.0f};

    UIImage& hand = ScreenParts::Image(guide, "Hand", {0.5f, 0.5f}, {0.0f, 0.0f}, {110.0f, 110.0f},
                                       SpriteNames::Hand);
    hand.RaycastTarget = false;
    UIRect& handRect = *hand.GetNode().GetComponent<UIRect>();
    handRect.Pivot = Fingertip;
    FirstMoveHint& pointer = guide.AddComponent<FirstMoveHint>();
    pointer.RGOM = &hub;
    pointer.HandRect = &handRect;
    pointer.TextRect = text.GetComponent<UIRect>();
    pointer.FloorRect = &buttons;
    return guide;
}

} // namespace tintrove

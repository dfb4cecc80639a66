// Builds the failed-save notice: a title and the reason in small white text on
// a translucent dark strip that lets touches through to whatever lies beneath.
#include "content/SaveErrorNotice.h"

#include "content/GameSprites.h"
#include "content/ScreenParts.h"
#include "platform/scene/SceneNode.h"
#include "platform/ui/UIElements.h"
#include "platform/ui/UIRect.h"
#include "settings/SaveErrorUIManager.h"

namespace tintrove {

void BuildSaveErrorNotice(SceneNode& canvas, SaveErrorUIManager& errors) {
    // Below the top row of buttons and the level number, above the board.
    constexpr Vec2 Size{960.0f, 190.0f};
    UIImage& strip = ScreenParts::Image(canvas, "SaveErrorNotice", {0.5f, 1.0f}, {0.0f, -345.0f},
                                        Size, SpriteNames::Panel, {0.15f, 0.13f, 0.18f, 0.8f});
    strip.RaycastTarget = false;
    SceneNode& node = strip.GetNode();
    TextLabel& title = ScreenParts::Label(node, "Title", {0.5f, 1.0f}, {0.0f, -42.0f},
                                          SaveErrorUIManager::NotSavedTitle, 34.0f);
    title.Color = ColorRGBA::White();
    TextLabel& reason = ScreenParts::Label(node, "Reason", {0.5f, 0.0f}, {0.0f, 62.0f}, "", 26.0f);
    reason.Color = {0.85f, 0.83f, 0.88f, 1.0f};
    reason.GetNode().GetComponent<UIRect>()->SizeDelta = {Size.x - 60.0f, 100.0f};
    errors.NoticeGO = &node;
    errors.TitleText = &title;
    errors.ReasonText = &reason;
    node.SetActive(false);
}

} // namespace tintrove

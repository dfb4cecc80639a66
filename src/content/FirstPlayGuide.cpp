// Builds the first-play hint under the HUD: a pointing hand over the board that
// the board shows and hides.
#include "content/FirstPlayGuide.h"

#include "content/GameSprites.h"
#include "content/ScreenParts.h"
#include "platform/scene/SceneNode.h"
#include "platform/ui/UIElements.h"

namespace tintrove {

SceneNode& BuildFirstPlayGuide(SceneNode& hud) {
    SceneNode& guide =
        ScreenParts::Panel(hud, "FirstPlayGuide", {0.5f, 0.5f}, {0.0f, -420.0f}, {900.0f, 260.0f});
    ScreenParts::Image(guide, "Hand", {0.5f, 1.0f}, {0.0f, -40.0f}, {110.0f, 110.0f},
                       SpriteNames::Hand);
    ScreenParts::Label(guide, "Hint", {0.5f, 0.5f}, {0.0f, -30.0f},
                       "Swipe a stack onto its neighbour", 60.0f);
    ScreenParts::Label(guide, "Detail", {0.5f, 0.0f}, {0.0f, 20.0f},
                       "Same colours stack, mixing colours blend", 40.0f);
    return guide;
}

} // namespace tintrove

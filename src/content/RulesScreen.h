// The mixing-rules popup as the scene holds it: a centred card over every
// screen with a title, the rows of the current level's rules and a close
// control, and the row template (two source colours and the mix, each a
// swatch with its name).
#pragma once

#include "platform/scene/Template.h"

namespace tintrove {

class SceneNode;
class Button;
class RefGOManager;
class AllRulesUIManager;

Template MakeRuleRowTemplate();

// Builds the popup under the main canvas, growing from `rulesButton`; the
// button opens it through the HUD, and its close control closes it the same way.
AllRulesUIManager& BuildRulesPopup(SceneNode& canvas, RefGOManager& hub, Button& rulesButton);

} // namespace tintrove

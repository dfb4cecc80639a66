// The first-play guide: a hint under the board and a hand on the ring to move,
// shown until the player's first move ever (the board shows and hides it).
#pragma once

namespace tintrove {

class RefGOManager;
class SceneNode;
class UIRect;

// `buttons` is the HUD's row of buttons, which the text keeps above.
SceneNode& BuildFirstPlayGuide(SceneNode& hud, RefGOManager& hub, UIRect& buttons);

} // namespace tintrove

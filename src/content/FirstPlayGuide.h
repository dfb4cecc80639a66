// The first-play guide: a hint over the board shown until the player's first
// move ever (the board shows and hides it).
#pragma once

namespace tintrove {

class SceneNode;

SceneNode& BuildFirstPlayGuide(SceneNode& hud);

} // namespace tintrove

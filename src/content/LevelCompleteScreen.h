// The level-complete screen: the title, the room the won picture is framed
// into, the stars (in the stars build), the moves rated against the best, the
// Next and Retry buttons and the celebration in the level's colours.
#pragma once

namespace tintrove {

class SceneNode;
class RefGOManager;
class GameStateManager;
struct SoundBank;

// Builds the screen under `canvas`, sets its buttons, its result manager and
// the picture's area on the hub's managers, and returns its node.
SceneNode& BuildLevelCompleteScreen(SceneNode& canvas, RefGOManager& hub, GameStateManager& flow,
                                    const SoundBank& sounds);

} // namespace tintrove

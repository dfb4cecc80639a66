// The in-game HUD as the scene holds it: level number, star bar or moves
// counter, the reset panel with reset and undo, and the rules button's panel,
// wired to the HUD manager and the board.
#pragma once

namespace tintrove {

class SceneNode;
class RefGOManager;

// Builds into the HUD screen `hud`; the hub's HUD manager, board and popup
// must be set already.
void BuildHudScreen(SceneNode& hud, RefGOManager& hub);

} // namespace tintrove

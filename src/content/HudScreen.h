// The in-game HUD as the scene holds it: level number, star bar or moves
// counter, the reset panel with reset and undo, and the rules button's panel,
// wired to the HUD manager and the board.
#pragma once

namespace tintrove {

class Button;
class SceneNode;
class RefGOManager;

// Builds into the HUD screen `hud`; the hub's HUD manager and board must be
// set already. Returns the rules button, which the popup grows from.
Button& BuildHudScreen(SceneNode& hud, RefGOManager& hub);

} // namespace tintrove

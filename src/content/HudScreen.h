// The in-game HUD as the scene holds it: level number, star bar or moves
// counter, the reset panel with reset, undo, redo and the hint, and the rules
// button's panel, wired to the HUD manager, the board and the hint.
#pragma once

namespace tintrove {

class Button;
class InGameHintManager;
class SceneNode;
class RefGOManager;

// Builds into the HUD screen `hud`; the hub's HUD manager and board must be
// set already. Returns the rules button, which the popup grows from.
Button& BuildHudScreen(SceneNode& hud, RefGOManager& hub, InGameHintManager& hint);

} // namespace tintrove

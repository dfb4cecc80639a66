// The HUD's parts for the hint and the board's chances: the hand pointer that
// shows the hinted move, the line that says how the hint is coming along, the
// notice that the board can no longer be won (with undo and reset), and the
// fewest moves still needed beside the moves counter.
#pragma once

namespace tintrove {

class InGameHintManager;
class InGameWinnableUIManager;
class RefGOManager;
class SceneNode;

// Builds into the HUD screen `hud`, whose moves panel is built already, and
// wires the parts to the two managers and the hand to the camera manager.
void BuildHintScreen(SceneNode& hud, RefGOManager& hub, InGameHintManager& hint,
                     InGameWinnableUIManager& winnable);

} // namespace tintrove

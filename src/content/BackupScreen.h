// The Backup screen as the scene holds it: a title with a way back to the
// menu, a line on why to keep a code, and the copy and paste buttons, wired to
// the backup UI manager on the screen's node.
#pragma once

namespace tintrove {

class RefGOManager;
class SceneNode;
class UIFlowGraph;

// Builds the screen on `canvas`; returns it, hidden until the graph shows it.
SceneNode& BuildBackupScreen(SceneNode& canvas, RefGOManager& hub, UIFlowGraph& graph);

} // namespace tintrove

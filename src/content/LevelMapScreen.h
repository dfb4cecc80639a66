// The level map as the scene holds it: a title with a way back to the menu, a
// page of level tiles in four columns and five rows, and the page turners
// below, wired to the level map manager on the screen's node.
#pragma once

namespace tintrove {

class RefGOManager;
class SceneNode;
class UIFlowGraph;

// Builds the map on `canvas`; returns its screen, hidden until the graph shows it.
SceneNode& BuildLevelMapScreen(SceneNode& canvas, RefGOManager& hub, UIFlowGraph& graph);

} // namespace tintrove

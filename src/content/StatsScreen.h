// The Stats screen as the scene holds it: a title with a way back to the menu,
// the overall numbers and those of the current level, filled by the stats UI
// manager on the screen's node.
#pragma once

namespace tintrove {

class LevelStatsManager;
class LevelsManager;
class SceneNode;
class UIFlowGraph;

// Builds the screen on `canvas`; returns it, hidden until the graph shows it.
SceneNode& BuildStatsScreen(SceneNode& canvas, LevelStatsManager& stats, LevelsManager& levels,
                            UIFlowGraph& graph);

} // namespace tintrove

// The screens that end a level without a win: out of moves (only with the
// move limit switched on), with a retry that enters the level again, and the
// level that could not be loaded, naming its file and the reason.
#pragma once

namespace tintrove {

class SceneNode;
class UIFlowGraph;
class LevelLoadErrorUIManager;

SceneNode& BuildLevelFailedScreen(SceneNode& canvas, UIFlowGraph& graph);

// The error screen's labels go to `errors`, which fills them and shows the screen.
SceneNode& BuildLevelLoadErrorScreen(SceneNode& canvas, UIFlowGraph& graph,
                                     LevelLoadErrorUIManager& errors);

} // namespace tintrove

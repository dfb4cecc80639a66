// Builds the out-of-moves screen, whose retry enters the level again through
// the flow graph, and the level-load error screen.
#include "content/LevelFailedScreen.h"

#include "content/GameScene.h"
#include "content/ScreenParts.h"
#include "core/Constants.h"
#include "flow/LevelLoadErrorUIManager.h"
#include "platform/scene/SceneNode.h"
#include "platform/ui/UIFlowGraph.h"
#include "platform/ui/UIRect.h"
#include "scene/AnimatedButton.h"

#include <string>

namespace tintrove {

// Everything hangs on the node that InSafeArea gives back, and that node is also what the caller
// receives. The retry handler holds `graph` by reference, so the graph must live as long as the
// button can be pressed.
SceneNode& BuildLevelFailedScreen(SceneNode& canvas, UIFlowGraph& graph) {
    SceneNode& failed = ScreenParts::InSafeArea(ScreenParts::FullPanel(canvas, "LevelFailed"));
    ScreenParts::Label(failed, "Title", {0.5f, 0.7f}, {0.0f, 0.0f}, "Out of moves", 110.0f);
    ScreenParts::PressButton(failed, "Retry", {0.5f, 0.3f}, {0.0f, 0.0f}, {520.0f, 180.0f}, "Retry")
        .AddOnClick([&graph] { graph.GoTo(std::string(Constants::MsgGotoInGame)); });
    return failed;
}

// Fills in three fields of `errors`: the title label, the reason label and the name of the node to
// show. The hint is not handed over, so its text stays fixed.
SceneNode& BuildLevelLoadErrorScreen(SceneNode& canvas, UIFlowGraph& graph,
                                     LevelLoadErrorUIManager& errors) {
    SceneNode& screen = ScreenParts::InSafeArea(ScreenParts::FullPanel(canvas, "LevelLoadError"));
    errors.TitleText = &ScreenParts::Label(screen, "Title", {0.5f, 0.72f}, {0.0f, 0.0f},
                                           "This level could not be loaded", 72.0f);
    TextLabel& reason =
        ScreenParts::Label(screen, "Reason", {0.5f, 0.55f}, {0.0f, 0.0f}, "", 44.0f);
    // The reason starts empty and its length is not known here, so its box is set to 960 by 400 in
    // place of the label's own size.
    reason.GetNode().GetComponent<UIRect>()->SizeDelta = {960.0f, 400.0f};
    errors.ReasonText = &reason;
    ScreenParts::Label(screen, "Hint", {0.5f, 0.4f}, {0.0f, 0.0f},
                       "Your progress is kept. Reinstalling the game restores its levels.", 40.0f);
    ScreenParts::PressButton(screen, "Menu", {0.5f, 0.25f}, {0.0f, 0.0f}, {520.0f, 180.0f}, "Menu")
        .AddOnClick([&graph] { graph.GoTo(FlowNodes::MainMenu); });
    // Must name the graph node that shows this screen.
    errors.ErrorNodeName = FlowNodes::LevelLoadError;
    return screen;
}

} // namespace tintrove

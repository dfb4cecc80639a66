// Builds the Stats screen's title, its two blocks of numbers and its way back.
#include "content/StatsScreen.h"

#include "content/GameScene.h"
#include "content/ScreenParts.h"
#include "core/LevelsManager.h"
#include "flow/StatsUIManager.h"
#include "platform/scene/SceneNode.h"
#include "platform/ui/UIElements.h"
#include "platform/ui/UIFlowGraph.h"
#include "platform/ui/UIRect.h"
#include "progress/LevelStatsManager.h"
#include "scene/SafeAreaUIAdjust.h"

namespace tintrove {

SceneNode& BuildStatsScreen(SceneNode& canvas, LevelStatsManager& stats, LevelsManager& levels,
                            UIFlowGraph& graph) {
    SceneNode& screen = ScreenParts::FullPanel(canvas, "Stats");
    UIImage& backdrop = screen.AddComponent<UIImage>();
    backdrop.Color = {0.96f, 0.95f, 0.93f, 1.0f};
    StatsUIManager& ui = screen.AddComponent<StatsUIManager>();
    ui.StatsMgr = &stats;
    ui.LevelsMgr = &levels;

    TextLabel& title =
        ScreenParts::Label(screen, "Title", {0.5f, 1.0f}, {0.0f, -170.0f}, "Stats", 96.0f);
    title.GetNode().GetComponent<UIRect>()->SizeDelta.x = 440.0f;
    title.GetNode().AddComponent<SafeAreaUIAdjust>();
    Button& back = ScreenParts::PlainButton(screen, "Back", {0.0f, 1.0f}, {130.0f, -170.0f},
                                            {200.0f, 130.0f}, "Back");
    back.GetNode().AddComponent<SafeAreaUIAdjust>();
    back.AddOnClick([&graph] { graph.GoTo(FlowNodes::MainMenu); });

    ui.OverallText = &ScreenParts::Label(screen, "Overall", {0.5f, 0.68f}, {0.0f, 0.0f}, "", 56.0f);
    ui.OverallText->GetNode().GetComponent<UIRect>()->SizeDelta = {960.0f, 300.0f};
    ui.LevelText = &ScreenParts::Label(screen, "Level", {0.5f, 0.38f}, {0.0f, 0.0f}, "", 48.0f);
    ui.LevelText->GetNode().GetComponent<UIRect>()->SizeDelta = {960.0f, 420.0f};
    return screen;
}

} // namespace tintrove

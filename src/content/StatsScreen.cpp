// Builds the Stats screen's title, its two blocks of numbers and its way back.
#include "content/StatsScreen.h"

#include "content/GameScene.h"
#include "content/ScreenParts.h"
#include "core/LevelsManager.h"
#include "flow/StatsUIManager.h"
#include "platform/scene/SceneNode.h"
#include "platform/ui/OrientedRect.h"
#include "platform/ui/UIElements.h"
#include "platform/ui/UIFlowGraph.h"
#include "platform/ui/UIRect.h"
#include "progress/LevelStatsManager.h"

namespace tintrove {

SceneNode& BuildStatsScreen(SceneNode& canvas, LevelStatsManager& stats, LevelsManager& levels,
                            UIFlowGraph& graph) {
    SceneNode& screen = ScreenParts::PageScreen(canvas, "Stats", "Stats",
                                                [&graph] { graph.GoTo(FlowNodes::MainMenu); });
    StatsUIManager& ui = screen.AddComponent<StatsUIManager>();
    ui.StatsMgr = &stats;
    ui.LevelsMgr = &levels;

    ui.OverallText = &ScreenParts::Label(screen, "Overall", {0.5f, 0.68f}, {0.0f, 0.0f}, "", 56.0f);
    ui.OverallText->GetNode().GetComponent<UIRect>()->SizeDelta = {960.0f, 300.0f};
    // Side by side on a landscape screen: the player's numbers, the level's.
    ScreenParts::Landscape(ui.OverallText->GetNode(), {0.27f, 0.45f}, {}, {840.0f, 600.0f});
    ui.LevelText = &ScreenParts::Label(screen, "Level", {0.5f, 0.38f}, {0.0f, 0.0f}, "", 48.0f);
    ui.LevelText->GetNode().GetComponent<UIRect>()->SizeDelta = {960.0f, 420.0f};
    ScreenParts::Landscape(ui.LevelText->GetNode(), {0.73f, 0.45f}, {}, {840.0f, 600.0f});
    return screen;
}

} // namespace tintrove

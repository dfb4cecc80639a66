// The flow graph: screens switch, messages carry the node's name, and a node
// that passes on sends its own message before the next node's.
#include "platform/ui/UIFlowGraph.h"

#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tintrove {
namespace {

TEST(UIFlowGraphTest, GoingToANodeSwitchesScreensAndSendsItsName) {
    Scene scene;
    SceneNode& menu = scene.CreateNode("Menu");
    SceneNode& hud = scene.CreateNode("HUD");
    UIFlowGraph& graph = scene.GetUIFlowGraph();
    graph.AddNode("Main Menu", &menu);
    graph.AddNode("Goto InGame", &hud);
    graph.AddNode("Prepare for Next", nullptr, "Goto InGame");
    std::vector<std::string> heard;
    const int id = graph.Subscribe([&](const UIFlowMessage& m) { heard.push_back(m.EventName); });

    EXPECT_TRUE(graph.GoTo("Main Menu"));
    EXPECT_TRUE(menu.IsActiveSelf());
    EXPECT_FALSE(hud.IsActiveSelf());
    EXPECT_TRUE(graph.GoTo("Prepare for Next"));
    EXPECT_EQ(heard, (std::vector<std::string>{"Main Menu", "Prepare for Next", "Goto InGame"}));
    EXPECT_TRUE(hud.IsActiveSelf());
    EXPECT_FALSE(menu.IsActiveSelf());
    EXPECT_EQ(graph.GetCurrentNode(), "Goto InGame");

    EXPECT_FALSE(graph.GoTo("Nowhere"));
    graph.Unsubscribe(id);
    graph.GoTo("Main Menu");
    EXPECT_EQ(heard.size(), 3u);
}

} // namespace
} // namespace tintrove

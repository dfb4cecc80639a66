// A player's way through the shipped game: the first level won, the
// level-complete screen's Next pressed, and the second level on the board,
// with the progress stored once and the progression events in order.
#include "board/RingsGridManager.h"
#include "content/GameData.h"
#include "content/HeadlessGame.h"
#include "core/LevelsManager.h"
#include "hub/GameState.h"
#include "hub/RefGOManager.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneNode.h"
#include "platform/storage/MemorySettingsStore.h"
#include "platform/ui/UIElements.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tintrove {
namespace {

std::vector<std::string> EventNames(const Scene& scene) {
    std::vector<std::string> names;
    for (const ProgressionEvent& event : scene.GetAnalytics().GetEvents()) {
        const char* status = event.Status == ProgressionStatus::Start      ? "Start "
                             : event.Status == ProgressionStatus::Complete ? "Complete "
                                                                           : "Fail ";
        names.push_back(status + event.Name);
    }
    return names;
}

TEST(LevelFlowTest, NextAfterAWinStartsTheFollowingLevelAndKeepsTheProgress) {
    const GameData data = LoadGameData(std::string(TINTROVE_SOURCE_DIR) + "/data");
    ASSERT_TRUE(data.Errors.empty()) << data.Errors.front();
    MemorySettingsStore store;
    HeadlessGame game(store, data, 60, 7);
    Scene& scene = game.GetScene();
    const LevelsManager& levels = *game.GetRefs().Hub->LevelsMgr;
    game.StartLevel();
    ASSERT_EQ(levels.GetCurLevelIdx(), 0);

    game.Swipe(0, 0, {1.0f, 0.0f}); // the first level's two reds meet
    ASSERT_TRUE(game.RunUntil([&] { return game.GetState() == GameState::LevelComplete; }));
    EXPECT_EQ(store.GetInt("pp_levels_cleared"), 1);

    SceneNode* nextNode = scene.Find("MainCanvas/LevelComplete/Next");
    ASSERT_NE(nextNode, nullptr);
    Button& next = *nextNode->GetComponent<Button>();
    // With stars built in, the buttons wait for the stars to land.
    game.RunSeconds(3.0f);
    ASSERT_TRUE(game.RunUntil([&] { return next.Interactable; }));
    next.Click();
    ASSERT_TRUE(game.RunUntil([&] { return game.GetState() == GameState::InGame; }));
    game.RunUntilRest();

    EXPECT_EQ(levels.GetCurLevelIdx(), 1);
    EXPECT_EQ(store.GetInt("pp_levels_cleared"), 1);
    EXPECT_TRUE(game.GetBoard()->HasBoard());
    EXPECT_FALSE(game.GetBoard()->GetIsLevelCompleted());
    EXPECT_EQ(
        EventNames(scene),
        (std::vector<std::string>{"Start Level_0001", "Complete Level_0001", "Start Level_0002"}));
    EXPECT_EQ(scene.GetLog().ErrorCount(), 0u);
}

} // namespace
} // namespace tintrove

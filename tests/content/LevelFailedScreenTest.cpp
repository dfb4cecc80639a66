// A level whose text is broken, played headless as a player would: entering
// it shows the error screen with the file and the reason, stores nothing, and
// the game keeps running with the menu reachable.
#include "content/LevelFailedScreen.h"

#include "content/GameScene.h"
#include "core/Constants.h"
#include "core/GameData.h"
#include "frontends/headless/HeadlessGame.h"
#include "hub/GameState.h"
#include "hub/RefGOManager.h"
#include "platform/storage/MemorySettingsStore.h"
#include "platform/ui/UIElements.h"

#include <gtest/gtest.h>

#include <string>

namespace tintrove {
namespace {

// Gives null both when the node is missing and when it has no label, so callers assert on the
// result before reading its text.
const TextLabel* FindLabel(Scene& scene, const std::string& path) {
    const SceneNode* node = scene.Find(path);
    return node != nullptr ? node->GetComponent<TextLabel>() : nullptr;
}

TEST(LevelFailedScreenTest, ABrokenLevelShowsItsFileAndReasonAndKeepsProgress) {
    MemorySettingsStore store;
    // Stores an explicit 0, so that the later reads, which fall back to -1, can tell an untouched
    // value from a key that has gone missing.
    store.SetInt(std::string(Constants::PPLevelClearedKey), 0);
    // The fourth token, "red", stands where a colour number is due; the good level at the end of
    // these tests has 4278190335 (0xFF0000FF) there.
    const GameData data = SingleLevelGameData("", "Levels/Level_0007.txt", "2 1 4278190335 red");
    HeadlessGame game(store, data, 60, 1);
    game.StartLevel();
    game.RunSeconds(3.0f);

    Scene& scene = game.GetScene();
    EXPECT_EQ(scene.GetUIFlowGraph().GetCurrentNode(), FlowNodes::LevelLoadError);
    const SceneNode* screen = scene.Find("MainCanvas/LevelLoadError");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsActiveInHierarchy());
    EXPECT_FALSE(scene.Find("MainCanvas/InGameHUD")->IsActiveSelf());
    const TextLabel* title = FindLabel(scene, "MainCanvas/LevelLoadError/Title");
    const TextLabel* reason = FindLabel(scene, "MainCanvas/LevelLoadError/Reason");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(reason, nullptr);
    // The number comes from the player's progress, not from the file name: with 0 levels cleared
    // this is level 1, although the file is Level_0007.txt. The file is named in the reason
    // instead.
    EXPECT_EQ(title->Text, "Level 1 could not be loaded");
    EXPECT_NE(reason->Text.find("Levels/Level_0007.txt"), std::string::npos) << reason->Text;
    EXPECT_NE(reason->Text.find("malformed"), std::string::npos) << reason->Text;

    EXPECT_EQ(store.GetInt(std::string(Constants::PPLevelClearedKey), -1), 0);
    EXPECT_NE(game.GetState(), GameState::LevelComplete);

    // The menu button leads back; playing again shows the same error.
    scene.Find("MainCanvas/LevelLoadError/Menu")->GetComponent<Button>()->Click();
    game.RunSeconds(0.5f);
    EXPECT_EQ(scene.GetUIFlowGraph().GetCurrentNode(), FlowNodes::MainMenu);
    scene.GetUIFlowGraph().GoTo(std::string(Constants::MsgGotoInGame));
    // No frame is run after GoTo, so the turn from the game node to the error screen has to happen
    // within that call.
    EXPECT_EQ(scene.GetUIFlowGraph().GetCurrentNode(), FlowNodes::LevelLoadError);
    EXPECT_EQ(store.GetInt(std::string(Constants::PPLevelClearedKey), -1), 0);
}

TEST(LevelFailedScreenTest, ALevelBeyondTheGamesLimitsShowsWhyWithoutBuildingIt) {
    MemorySettingsStore store;
    // The second token is the largest int32_t, so the row limit has to be checked before anything
    // is sized by it.
    const GameData data = SingleLevelGameData("", "Levels/Tall.txt", "0 2147483647 5 0");
    HeadlessGame game(store, data, 60, 1);
    game.StartLevel();
    game.RunSeconds(1.0f);
    EXPECT_EQ(game.GetScene().GetUIFlowGraph().GetCurrentNode(), FlowNodes::LevelLoadError);
    const TextLabel* reason = FindLabel(game.GetScene(), "MainCanvas/LevelLoadError/Reason");
    ASSERT_NE(reason, nullptr);
    // Compared whole, so a change to the wording, the limit of 16 or the token number fails here.
    // Tokens count from 0, which makes the row count token 1.
    EXPECT_EQ(reason->Text, "Levels/Tall.txt: level beyond the game's limits: GridYSize "
                            "2147483647 is more than the 16 rows the game takes (token 1)");
}

TEST(LevelFailedScreenTest, AGoodLevelNeverShowsTheErrorScreen) {
    MemorySettingsStore store;
    // Two columns and one row, so two start cells and two end cells, all the same red, then a best
    // of 1 and no mixing rules.
    const GameData data = SingleLevelGameData(
        "", "Level_0001.txt", "2 1 4278190335 4278190335 4278190335 4278190335 1 0");
    HeadlessGame game(store, data, 60, 1);
    game.StartLevel();
    EXPECT_EQ(game.GetScene().GetUIFlowGraph().GetCurrentNode(), Constants::MsgGotoInGame);
    // The error screen's node exists in a good game too; it is merely inactive.
    EXPECT_FALSE(game.GetScene().Find("MainCanvas/LevelLoadError")->IsActiveSelf());
}

} // namespace
} // namespace tintrove

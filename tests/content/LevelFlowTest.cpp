// A player's way through the shipped game: the first level won, the
// level-complete screen's Next pressed, and the second level on the board,
// with the progress stored once, the moment the board is won, and the
// progression events in order.
#include "board/RingsGridManager.h"
#include "core/Constants.h"
#include "core/GameData.h"
#include "core/LevelsManager.h"
#include "flow/GameStateManager.h"
#include "frontends/headless/HeadlessGame.h"
#include "hub/GameState.h"
#include "hub/RefGOManager.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneNode.h"
#include "platform/storage/MemorySettingsStore.h"
#include "platform/storage/SettingsValuesStore.h"
#include "platform/ui/UIElements.h"
#include "progress/AllCoinsManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <variant>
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

// Counts, key by key, the changes a store's values went through.
class CountingStore final : public SettingsValuesStore {
public:
    void SetInt(const std::string& key, int32_t value) override {
        const bool changes = !HasKey(key) || GetInt(key, ~value) != value;
        SettingsValuesStore::SetInt(key, value);
        Changes[key] += changes ? 1 : 0;
    }
    const SettingsValues::Map& All() const { return Values.All(); }

    std::map<std::string, int> Changes;
};

// A player who closes the game while the picture is revealed keeps the win:
// it is stored in the frame the board is won, once, and the level-complete
// screen then shows what was stored and stores nothing again.
TEST(LevelFlowTest, AWinIsStoredTheMomentTheBoardIsWonAndNeverAgain) {
    const GameData data = LoadGameData(std::string(TINTROVE_SOURCE_DIR) + "/data");
    ASSERT_TRUE(data.Errors.empty()) << data.Errors.front();
    CountingStore store;
    HeadlessGame game(store, data, 60, 7);
    game.StartLevel();
    std::vector<std::string> wonKeys = {"pp_levels_cleared", "pp_level_cat.Level_0001_best"};
    if constexpr (Constants::EnableStarsSystem) {
        wonKeys.push_back("pp_level_cat.Level_0001_stars");
    }
    const int32_t coinsBefore = store.GetInt("pp_coins_earned", -1);

    game.Swipe(0, 0, {1.0f, 0.0f}); // the first level's two reds meet: one move
    ASSERT_TRUE(game.RunUntil([&] { return game.GetBoard()->GetIsLevelCompleted(); }));
    EXPECT_EQ(game.GetState(), GameState::InGame) << "the picture is still to be revealed";
    EXPECT_EQ(store.GetInt("pp_levels_cleared"), 1);
    EXPECT_EQ(store.GetInt("pp_level_cat.Level_0001_best", -1), 1);
    if constexpr (Constants::EnableStarsSystem) {
        EXPECT_EQ(store.GetInt("pp_level_cat.Level_0001_stars", -1), 3);
        wonKeys.push_back("pp_coins_earned");
    }
    const SettingsValues::Map atWin = store.All();

    ASSERT_TRUE(game.RunUntilLevelEndStored());
    EXPECT_EQ(game.GetRefs().Hub->GameStateMgr->LastLevelStars, 3);
    for (const std::string& key : wonKeys) {
        SCOPED_TRACE(key);
        EXPECT_EQ(store.GetInt(key, -1), std::get<int32_t>(atWin.at(key)));
        EXPECT_EQ(store.Changes[key], key == "pp_coins_earned" ? 2 : 1); // set at start, then won
    }
    // The screen's coins are those of stars not held before this win, stored
    // with it, and the panel shows them all once they have landed.
    EXPECT_EQ(coinsBefore, Constants::InitialCoinCount);
    game.RunSeconds(1.0f); // the panel's number counts up a little each frame
    if (const TextLabel* shown = game.GetRefs().Hub->AllCoinsMgr->CoinsText.Get()) {
        EXPECT_EQ(shown->Text, std::to_string(store.GetInt("pp_coins_earned", -1)));
    }
    EXPECT_EQ(store.GetInt("pp_coins_earned", -1), Constants::EnableStarsSystem
                                                       ? Constants::CoinsFor1stStar +
                                                             Constants::CoinsFor2ndStar +
                                                             Constants::CoinsFor3rdStar
                                                       : Constants::InitialCoinCount);
    EXPECT_EQ(game.GetScene().GetLog().ErrorCount(), 0u);
}

} // namespace
} // namespace tintrove

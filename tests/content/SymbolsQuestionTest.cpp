// The first start asks whether to show a shape on each colour: the answer
// sets Symbols, is kept across launches and the question is never put again;
// a player with progress or with a Symbols setting of their own is not asked.
#include "content/SymbolsQuestion.h"

#include "core/GameData.h"
#include "frontends/headless/HeadlessGame.h"
#include "hub/GameState.h"
#include "hub/RefGOManager.h"
#include "platform/parts/Camera.h"
#include "platform/parts/ColorSymbols.h"
#include "platform/storage/MemorySettingsStore.h"
#include "platform/ui/UIElements.h"
#include "settings/SymbolsQuestionUIManager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tintrove {
namespace {

constexpr const char* OneLevel = "2 1 4278190335 4278190335 4278190335 4278190335 1 0";
constexpr const char* Card = "MainCanvas/MainMenu/SymbolsQuestion";

// One launch of the game on `store`, at its main menu.
struct Launch {
    HeadlessGame Game;
    explicit Launch(MemorySettingsStore& store)
        : Game(store, SingleLevelGameData("", "Level.txt", OneLevel), 30, 1) {
        Game.RunSeconds(0.1f);
    }
    bool Asks() { return Game.GetScene().Find(Card)->IsActiveInHierarchy(); }
    bool ShowsSymbols() {
        return Game.GetRefs().MainCamera->GetNode().GetComponent<ColorSymbols>()->Shown;
    }
};

TEST(SymbolsQuestionTest, YesTurnsSymbolsOnForGoodAndTheMenuWaitsForTheAnswer) {
    MemorySettingsStore store;
    {
        Launch first(store);
        ASSERT_TRUE(first.Asks());
        EXPECT_FALSE(first.ShowsSymbols());
        // The card lies over the menu: a tap on Play reaches nothing beneath.
        first.Game.Tap("MainCanvas/MainMenu/Play");
        first.Game.RunSeconds(0.1f);
        EXPECT_TRUE(first.Asks());
        EXPECT_EQ(first.Game.GetState(), GameState::MainMenu);
        ASSERT_TRUE(first.Game.Tap(std::string(Card) + "/Card/Yes"));
        EXPECT_FALSE(first.Asks());
        EXPECT_TRUE(first.ShowsSymbols());
        EXPECT_TRUE(first.Game.Tap("MainCanvas/MainMenu/Play"));
    }
    EXPECT_EQ(store.GetInt("symbols", -1), 1);
    EXPECT_EQ(store.GetInt(std::string(SymbolsQuestionUIManager::AskedKey), -1), 1);
    Launch again(store);
    EXPECT_FALSE(again.Asks());
    EXPECT_TRUE(again.ShowsSymbols());
}

TEST(SymbolsQuestionTest, NoKeepsThemOffAndALaterToggleIsKept) {
    MemorySettingsStore store;
    {
        Launch first(store);
        ASSERT_TRUE(first.Asks());
        ASSERT_TRUE(first.Game.Tap(std::string(Card) + "/Card/No"));
        EXPECT_FALSE(first.Asks());
        EXPECT_FALSE(first.ShowsSymbols());
    }
    EXPECT_EQ(store.GetInt("symbols", -1), 0);
    {
        Launch second(store);
        EXPECT_FALSE(second.Asks());
        EXPECT_FALSE(second.ShowsSymbols());
        // The player changes their mind on the settings screen.
        ASSERT_TRUE(second.Game.Tap("MainCanvas/MainMenu/SettingsButton"));
        ASSERT_TRUE(second.Game.Tap("MainCanvas/Settings/Card/SymbolsToggle"));
        EXPECT_TRUE(second.ShowsSymbols());
    }
    Launch third(store);
    EXPECT_FALSE(third.Asks());
    EXPECT_TRUE(third.ShowsSymbols());
}

TEST(SymbolsQuestionTest, OnlyAFirstStartIsAsked) {
    const std::vector<std::pair<const char*, int32_t>> stored = {
        {"symbols", 1},           // set on the settings screen of an earlier build
        {"symbols", 0},           // switched on and off again there
        {"symbols_asked", 1},     // answered, whatever became of the setting
        {"pp_levels_cleared", 3}, // a player with progress from before the question
        {"pp_nux_finished", 1},   // one who has played their first move
    };
    for (const auto& [key, value] : stored) {
        SCOPED_TRACE(std::string(key) + " " + std::to_string(value));
        MemorySettingsStore store;
        store.SetInt(key, value);
        Launch launch(store);
        EXPECT_FALSE(launch.Asks());
        EXPECT_EQ(launch.ShowsSymbols(), key == std::string("symbols") && value == 1);
        EXPECT_FALSE(store.HasKey("symbols_asked") && key != std::string("symbols_asked"));
    }
    MemorySettingsStore fresh;
    fresh.SetInt("pp_levels_cleared", 0);
    EXPECT_TRUE(Launch(fresh).Asks()) << "no level cleared yet is a first start";
}

} // namespace
} // namespace tintrove

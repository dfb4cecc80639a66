// Stars and coins are kept in the settings file: what one run stores, the next
// run of the game loads from a fresh read of the same file.
#include "../support/TempFiles.h"
#include "ProgressTestScene.h"
#include "platform/storage/FileSettingsStore.h"
#include "platform/storage/SettingsValuesStore.h"
#include "progress/LevelBestMoves.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tintrove {
namespace {

TEST(ProgressStorageTest, StarsAndCoinsSurviveAReloadOfTheSettingsFile) {
    const testsupport::TempFolder folder("progress");
    const std::string path = folder.Path() + "/settings.txt";
    {
        FileSettingsStore store(path);
        store.Open();
        store.SetInt("pp_levels_cleared", 2);
        ProgressTestScene game(store);
        EXPECT_EQ(store.GetInt("pp_coins_earned", -1), 0); // stored on the first run
        game.StarsMgr->SetStarsForLevel(0, 3);
        game.StarsMgr->SetStarsForLevel(2, 1);
        game.CoinsMgr->RewardCoins(12);
        game.CoinsMgr->ConsumeCoins(5);
        EXPECT_FALSE(store.HasUnsavedChanges());
    }
    FileSettingsStore reloaded(path);
    reloaded.Open();
    ProgressTestScene game(reloaded);
    EXPECT_EQ(game.StarsMgr->StarsPerLevel, (std::vector<int32_t>{3, 0, 1}));
    EXPECT_EQ(game.StarsMgr->GetStarsAwarded(), 4);
    EXPECT_EQ(game.CoinsMgr->GetCoinsEarned(), 7);
    EXPECT_EQ(game.CoinsMgr->CoinsText->Text, "7");
    EXPECT_EQ(reloaded.GetInt("pp_level_cat.level2_stars", -1), 1);
}

// Every save fails, each time for a reason of its own, so each one is news.
class EverSaveFailingStore final : public SettingsValuesStore {
    void AfterChange(bool /*changed*/) override {
        Error = "settings not saved: fault " + std::to_string(++Faults);
    }
    int Faults = 0;
};

TEST(ProgressStorageTest, EveryProgressSaveThatFailsIsReportedWithWhatItStored) {
    EverSaveFailingStore store;
    ProgressTestScene game(store);
    struct Case {
        const char* Name;
        std::function<void()> Save;
        const char* Reported;
    };
    const std::vector<Case> cases = {
        {"the level reached on completion", [&] { game.LevelsMgr->OnLevelComplete(); },
         "Cannot store the level reached: settings not saved: "},
        {"the level reached on moving on", [&] { game.LevelsMgr->GotoNextLevel(); },
         "Cannot store the level reached: "},
        {"the coin balance", [&] { game.CoinsMgr->RewardCoins(5); },
         "Cannot store the coin balance: "},
        {"a level's stars", [&] { game.StarsMgr->SetStarsForLevel(0, 2); },
         "Cannot store the stars of level 1: "},
        {"a level's best result",
         [&] {
             LevelBestMoves::Record(game.World, LevelId::Catalogue("level4.txt"), 9, "level 5");
         },
         "Cannot store the best result of level 5: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        game.World.GetLog().Clear();
        c.Save();
        const std::vector<std::string> errors = game.World.GetLog().Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind(c.Reported, 0), 0u) << errors[0];
    }
    // The game goes on with what it holds.
    EXPECT_EQ(game.CoinsMgr->GetCoinsEarned(), 5);
    EXPECT_EQ(game.StarsMgr->GetStarsForLevel(0), 2);
}

// A folder that cannot be written is said at the first save that fails, not
// at every one after it; once saving has worked again, a new fault is said.
TEST(ProgressStorageTest, AFaultThatLastsIsSaidOnceUntilSavingWorksAgain) {
    const testsupport::TempFolder folder("progress");
    const std::string data = folder.Path() + "/data";
    FileSettingsStore store(data + "/settings.txt");
    ASSERT_EQ(store.Open().Status, FileSettingsStore::OpenStatus::CreatedNew);
    ProgressTestScene game(store);
    const auto saysAfter = [&](const std::function<void()>& save) {
        game.World.GetLog().Clear();
        save();
        return game.World.GetLog().Errors();
    };
    // A plain file where the folder was: every save fails, even for root.
    std::filesystem::remove_all(data);
    testsupport::WriteBytes(data, "not a folder");
    const std::vector<std::string> first = saysAfter([&] { game.CoinsMgr->RewardCoins(5); });
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].rfind("Cannot store the coin balance: settings not saved to " + data, 0), 0u)
        << first[0];
    EXPECT_NE(first[0].find("Not a directory"), std::string::npos) << first[0];
    EXPECT_TRUE(saysAfter([&] { game.LevelsMgr->OnLevelComplete(); }).empty());
    EXPECT_TRUE(saysAfter([&] { game.StarsMgr->SetStarsForLevel(0, 2); }).empty());

    std::filesystem::remove(data);
    std::filesystem::create_directory(data);
    EXPECT_TRUE(saysAfter([&] { game.CoinsMgr->RewardCoins(1); }).empty());
    EXPECT_FALSE(store.HasUnsavedChanges());
    std::filesystem::remove_all(data);
    EXPECT_EQ(saysAfter([&] { game.CoinsMgr->RewardCoins(1); }).size(), 1u);
}

} // namespace
} // namespace tintrove

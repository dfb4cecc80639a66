// Stars and coins are kept in the settings file: what one run stores, the next
// run of the game loads from a fresh read of the same file.
#include "ProgressTestScene.h"
#include "platform/storage/FileSettingsStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace tintrove {
namespace {

TEST(ProgressStorageTest, StarsAndCoinsSurviveAReloadOfTheSettingsFile) {
    std::string pattern = testing::TempDir() + "/progress-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::string path = pattern + "/settings.txt";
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
    EXPECT_EQ(reloaded.GetInt("pp_level_2_stars", -1), 1);
    std::filesystem::remove_all(pattern);
}

} // namespace
} // namespace tintrove

// The coin balance: stored at once on the first run, loaded on later runs, and
// written again on every change; the panel's number counting towards it.
#include "progress/AllCoinsManager.h"

#include "ProgressTestScene.h"
#include "platform/scene/Scene.h"
#include "platform/storage/MemorySettingsStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tintrove {
namespace {

TEST(AllCoinsManagerTest, TheBalanceIsStoredFromTheFirstRunOnAndOnEveryChange) {
    MemorySettingsStore store;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        Scene scene(store);
        AllCoinsManager* coins = nullptr;
        scene.Build([&](Scene& s) {
            SceneNode& node = s.CreateNode("Coins");
            coins = &node.AddComponent<AllCoinsManager>();
            coins->CoinsText = &node.AddComponent<TextLabel>();
        });
        scene.RunFrame(0.01f);
        const int32_t loaded = run == 0 ? 0 : 3;
        EXPECT_EQ(coins->GetCoinsEarned(), loaded);
        EXPECT_EQ(store.GetInt("pp_coins_earned", -1), loaded);
        EXPECT_EQ(coins->CoinsText->Text, std::to_string(loaded));

        coins->RewardCoins(10);
        EXPECT_EQ(store.GetInt("pp_coins_earned", -1), loaded + 10);
        coins->ConsumeCoins(7);
        EXPECT_EQ(coins->GetCoinsEarned(), loaded + 3);
        EXPECT_EQ(store.GetInt("pp_coins_earned", -1), loaded + 3);
        if (run == 0) {
            // Leave 3 for the next run.
            continue;
        }
        coins->ConsumeCoins(10);
        EXPECT_EQ(store.GetInt("pp_coins_earned", 0), -4);
    }
}

TEST(AllCoinsManagerTest, ABalanceAtTheEndOfTheIntRangeStaysThereInsteadOfWrapping) {
    for (const int32_t stored : {2147483647, -2147483647 - 1}) {
        SCOPED_TRACE(stored);
        MemorySettingsStore store;
        store.SetInt("pp_coins_earned", stored);
        ProgressTestScene game(store);
        game.CoinsMgr->RewardCoins(stored > 0 ? 15 : -15);
        EXPECT_EQ(game.CoinsMgr->GetCoinsEarned(), stored);
        game.CoinsMgr->ConsumeCoins(stored > 0 ? -1 : 1);
        EXPECT_EQ(store.GetInt("pp_coins_earned"), stored);
    }
}

class CoinDisplayTest : public ::testing::Test {
protected:
    MemorySettingsStore Store;
    ProgressTestScene Game{Store};

    // The shown numbers of the next `frames` frames.
    std::vector<std::string> Shown(int frames) {
        std::vector<std::string> shown;
        for (int i = 0; i < frames; ++i) {
            Game.Driver.RunFrames(1);
            shown.push_back(Game.CoinsMgr->CoinsText->Text);
        }
        return shown;
    }
    int32_t PanelState() const { return Game.CoinPanelAnimator->GetInteger("state"); }
};

TEST_F(CoinDisplayTest, TheNumberClosesATwentiethOfTheGapPerFrameAtLeastOne) {
    Game.CoinsMgr->RewardCoins(45);
    // 45 / 20 = 2 while the gap is 40 or more, then 1 per frame.
    EXPECT_EQ(Shown(5), (std::vector<std::string>{"2", "4", "6", "7", "8"}));
    EXPECT_EQ(PanelState(), 1);
    Game.Driver.RunFrames(40);
    EXPECT_EQ(Game.CoinsMgr->CoinsText->Text, "45");

    // Counting down after spending: state 2, one per frame.
    Game.CoinsMgr->ConsumeCoins(10);
    EXPECT_EQ(Shown(3), (std::vector<std::string>{"44", "43", "42"}));
    EXPECT_EQ(PanelState(), 2);
    Game.Driver.RunFrames(10);
    EXPECT_EQ(Game.CoinsMgr->CoinsText->Text, "35");
    // At rest again once 0.15 s pass without a change.
    Game.Driver.RunSeconds(0.2f);
    EXPECT_EQ(PanelState(), 0);
    EXPECT_EQ(Game.CoinsMgr->LastAnimTime, -1.0f);

    // Text that is not a number counts as 0.
    Game.CoinsMgr->CoinsText->Text = "lots";
    EXPECT_EQ(Shown(2), (std::vector<std::string>{"1", "2"}));
}

TEST_F(CoinDisplayTest, APausedGameFreezesFlyingCoinsWhileThePanelKeepsCounting) {
    Game.LCCoinsMgr->SpawnLCCoinsRewardAt(3, {0.0f, 0.0f});
    Game.CoinsMgr->RewardCoins(10);
    Game.World.GetClock().SetTimeScale(0.0f);
    Game.Driver.RunSeconds(3.0f);
    EXPECT_EQ(Game.FlyingCoins(), 3u);
    EXPECT_EQ(Game.CoinsMgr->CoinsText->Text, "10");
    Game.World.GetClock().SetTimeScale(1.0f);
    Game.Driver.RunSeconds(1.5f);
    EXPECT_EQ(Game.FlyingCoins(), 0u);
    EXPECT_EQ(Game.CoinsMgr->GetCoinsEarned(), 13);
}

} // namespace
} // namespace tintrove

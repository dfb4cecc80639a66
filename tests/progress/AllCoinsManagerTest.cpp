// The coin balance: stored at once on the first run, loaded on later runs, and
// written again on every change.
#include "progress/AllCoinsManager.h"

#include "platform/scene/Scene.h"
#include "platform/storage/MemorySettingsStore.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace tintrove

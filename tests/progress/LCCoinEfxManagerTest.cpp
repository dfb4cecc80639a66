// Flying reward coins: how many a reward releases, one coin's burst, pause and
// flight to the panel, and the balance rising by one as each arrives.
#include "progress/LCCoinEfxManager.h"

#include "ProgressTestScene.h"
#include "core/Constants.h"
#include "platform/storage/MemorySettingsStore.h"
#include "platform/ui/UILayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace tintrove {
namespace {

// Each test spawns coins through LCCoinsMgr and then steps the driver, so a coin's progress is
// read from outside after a frame. A landed coin shows up twice, as one fewer child on the flights
// layer and as a balance one higher, and the tests play these two figures against each other.
// Coins() reaches into the same layer for a single coin's state and positions.
class LCCoinEfxManagerTest : public ::testing::Test {
protected:
    // Declared before Game because members are built in this order: Game's constructor already
    // runs a frame against the store, and the store must also outlive it.
    MemorySettingsStore Store;
    ProgressTestScene Game{Store};

    std::vector<LCCoinEfxManager*> Coins() const {
        return Game.LCCoinsMgr->GetNode().GetComponentsInChildren<LCCoinEfxManager>();
    }
};

TEST_F(LCCoinEfxManagerTest, ARewardReleasesOneCoinPerCoinAndNoneForNothing) {
    for (const int32_t count : {0, -3}) {
        Game.LCCoinsMgr->SpawnLCCoinsRewardAt(count, {0.0f, 0.0f});
        EXPECT_EQ(Game.FlyingCoins(), 0u) << count;
    }
    Game.LCCoinsMgr->SpawnLCCoinsRewardAt(10, {-300.0f, 200.0f});
    EXPECT_EQ(Game.FlyingCoins(), 10u);
    EXPECT_EQ(Game.CoinsMgr->GetCoinsEarned(), 0); // nothing until a coin arrives

    std::vector<int32_t> stored;
    // The cap of 200 frames, 2 s at 0.01 s each, ends the loop if a coin never arrives; the checks
    // after it then fail instead of hanging.
    for (int frame = 0; frame < 200 && Game.FlyingCoins() > 0; ++frame) {
        Game.Driver.RunFrames(1);
        const int32_t now = Store.GetInt("pp_coins_earned", -1);
        if (stored.empty() || stored.back() != now) {
            stored.push_back(now);
        }
        // Holds after every frame, so a coin must be credited in the same frame it leaves the
        // layer: with 4 stored, 6 are still flying.
        EXPECT_EQ(now + static_cast<int32_t>(Game.FlyingCoins()), 10);
    }
    EXPECT_EQ(Game.FlyingCoins(), 0u);
    EXPECT_EQ(Game.CoinsMgr->GetCoinsEarned(), 10);
    // Ten coins landing in one frame would leave only 0 and 10 in the list, two entries.
    EXPECT_GT(stored.size(), 2u); // the coins arrive one after another
}

TEST_F(LCCoinEfxManagerTest, ACoinBurstsOutPausesThenFliesToTheCoinIcon) {
    const Vec2 start{-300.0f, 200.0f};
    const std::optional<Vec2> icon = UILayout::GetCanvasPoint(Game.Hub->CoinImg->GetNode());
    ASSERT_TRUE(icon.has_value());
    EXPECT_EQ(*icon, (Vec2{400.0f, 800.0f}));
    for (int run = 0; run < 5; ++run) {
        SCOPED_TRACE(run);
        Game.LCCoinsMgr->SpawnLCCoinsRewardAt(1, start);
        // The previous run waited for an empty layer, so the front coin is the new one. Do not use
        // this reference once the coin has landed.
        LCCoinEfxManager& coin = *Coins().front();
        using State = LCCoinEfxManager::LCCoinEfxState;
        EXPECT_EQ(coin.CurEfxState, State::Expanding);
        EXPECT_EQ(coin.CurUIRect->AnchoredPosition, start);
        EXPECT_EQ(coin.EfxEndPos, *icon);
        const float distance = (coin.EfxExpandPos - start).Length();
        EXPECT_GE(distance, 99.9f);
        EXPECT_LE(distance, 200.1f);
        // The same draw sets distance and duration: 0.1 s at 100, 0.2 s at 200.
        EXPECT_NEAR(coin.ExpandingDuration, 0.1f * (1.0f + (distance - 100.0f) / 100.0f), 1e-4f);

        const double spawned = Game.World.GetClock().GetTime();
        while (coin.CurEfxState == State::Expanding) {
            Game.Driver.RunFrames(1);
        }
        EXPECT_EQ(coin.CurEfxState, State::Expanded);
        const Vec2 paused = coin.CurUIRect->AnchoredPosition;
        // Stops three frames short of the pause's end, so that rounding to whole frames cannot run
        // into the flight.
        Game.Driver.RunSeconds(Constants::LCCoinExpandedDuration - 0.03f);
        EXPECT_EQ(coin.CurUIRect->AnchoredPosition, paused);
        while (Game.FlyingCoins() > 0) {
            Game.Driver.RunFrames(1);
        }
        const double life = Game.World.GetClock().GetTime() - spawned;
        EXPECT_GE(life, 0.5 - 0.02);
        EXPECT_LE(life, 1.4 + 0.04);
        EXPECT_EQ(Game.CoinsMgr->GetCoinsEarned(), run + 1);
    }
    EXPECT_TRUE(Game.World.GetLog().Errors().empty());
}

} // namespace
} // namespace tintrove

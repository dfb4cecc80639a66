// The level-complete stars: without the star system they hide and free both
// buttons at once; with it they land in turn, release only coins not earned on
// an earlier completion, and the result is stored when the buttons come back.
#include "progress/LCStarsManager.h"

#include "ProgressTestScene.h"
#include "core/Constants.h"
#include "platform/storage/MemorySettingsStore.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace tintrove {
namespace {

class LCStarsManagerTest : public ::testing::Test {
protected:
    MemorySettingsStore Store;
    ProgressTestScene Game{Store};

    void RunUntil(double time) {
        while (Game.World.GetClock().GetTime() < time) {
            Game.Driver.RunFrames(1);
        }
    }
    bool ButtonsEnabled() const {
        return Game.Hub->LCNextLevelBtn->IsEnabled() && Game.Hub->LCRetryBtn->IsEnabled();
    }
    // Every coin released so far: landed or still in flight (the win credits
    // its coins before they take off).
    int32_t CoinsReleased() const {
        return Game.CoinsMgr->GetCoinsEarned() - Game.CoinsMgr->GetCoinsOnTheirWay() +
               static_cast<int32_t>(Game.FlyingCoins());
    }
};

TEST_F(LCStarsManagerTest, WithoutStarsTheScreenFreesItsButtonsAtOnce) {
    if (Constants::EnableStarsSystem) {
        GTEST_SKIP() << "built with the star system";
    }
    Game.Hub->LCNextLevelBtn->SetEnabled(false);
    Game.Hub->LCRetryBtn->SetEnabled(false);

    Game.LCStarsMgr->OnLevelComplete(3);

    EXPECT_FALSE(Game.LCStarsMgr->GetNode().IsActiveSelf());
    EXPECT_TRUE(ButtonsEnabled());
    EXPECT_FALSE(Store.HasKey("pp_level_cat.level0_stars"));
    EXPECT_FALSE(Game.LCStarsMgr->IsInvoking("PerformStarsAnim"));
    EXPECT_FALSE(Game.LCStarsMgr->IsInvoking("OnLevelCompleteAnimOver"));
    Game.Driver.RunSeconds(3.0f);
    EXPECT_EQ(CoinsReleased(), 0);
}

TEST_F(LCStarsManagerTest, StarsLandInTurnAndOnlyNewStarsReleaseCoins) {
    if (!Constants::EnableStarsSystem) {
        GTEST_SKIP() << "built without the star system";
    }
    struct Completion {
        int32_t Stars;
        std::array<int32_t, 3> CoinsPerStar;
    };
    // The same level completed four times in a row.
    const std::vector<Completion> completions = {
        {2, {5, 10, 0}},
        {3, {0, 0, 15}},
        {1, {0, 0, 0}},   // a worse result lowers the stored stars...
        {3, {0, 10, 15}}, // ...so stars 2 and 3 pay again
    };
    for (const Completion& c : completions) {
        SCOPED_TRACE(c.Stars);
        const double start = Game.World.GetClock().GetTime();
        // As the flow does the moment the board is won, before the screen:
        // the stars and the coins of the new ones are stored at once.
        const int32_t balance = Game.CoinsMgr->GetCoinsEarned();
        Game.StarsMgr->StoreWin(0, c.Stars);
        EXPECT_EQ(Store.GetInt("pp_level_cat.level0_stars", -1), c.Stars);
        EXPECT_EQ(Store.GetInt("pp_coins_earned", -1),
                  balance + c.CoinsPerStar[0] + c.CoinsPerStar[1] + c.CoinsPerStar[2]);
        Game.LCStarsMgr->OnLevelComplete(c.Stars);
        EXPECT_TRUE(Game.LCStarsMgr->GetNode().IsActiveSelf());
        EXPECT_FALSE(ButtonsEnabled());
        for (const LCStarEfxManager* star : Game.Stars) {
            EXPECT_EQ(star->GetNode().GetComponent<UIImage>()->Color.a, 0.0f);
        }
        for (size_t k = 0; k < 3; ++k) {
            SCOPED_TRACE(k + 1);
            const LCStarEfxManager& star = *Game.Stars[k];
            const double landing = start + Constants::StarAppearDelay +
                                   Constants::EachStarAnimDelay * static_cast<float>(k) +
                                   Constants::EachStarAnimDuration;
            RunUntil(landing - 0.02);
            const int32_t before = CoinsReleased();
            EXPECT_EQ(star.GetNode().IsActiveSelf(), static_cast<int32_t>(k) < c.Stars);
            RunUntil(landing + 0.02);
            EXPECT_EQ(CoinsReleased() - before, c.CoinsPerStar[k]);
            if (static_cast<int32_t>(k) < c.Stars) {
                EXPECT_EQ(star.StartTime, -1.0f);
                EXPECT_EQ(star.GetNode().GetLocalScale(), star.DesiredScale);
                EXPECT_EQ(star.GetNode().GetComponent<UIImage>()->Color.a, 1.0f);
                EXPECT_GT(star.GetNode().GetComponent<AudioSource>()->GetPlayCount(), 0);
            }
        }
        // The buttons come back only once three star slots have passed.
        RunUntil(start + 1.78);
        EXPECT_FALSE(ButtonsEnabled());
        RunUntil(start + 1.82);
        EXPECT_TRUE(ButtonsEnabled());
        EXPECT_EQ(Store.GetInt("pp_level_cat.level0_stars", -1), c.Stars);
        EXPECT_EQ(Game.StarsMgr->GetStarsForLevel(0), c.Stars);
    }
    Game.Driver.RunSeconds(2.0f);
    EXPECT_EQ(Game.FlyingCoins(), 0u);
    EXPECT_EQ(Game.CoinsMgr->GetCoinsEarned(), 55);
    EXPECT_EQ(Store.GetInt("pp_coins_earned", -1), 55);
    EXPECT_TRUE(Game.World.GetLog().Errors().empty());
}

TEST_F(LCStarsManagerTest, AStarGrowsFromLargeAndFadesInBeforeItLands) {
    if (!Constants::EnableStarsSystem) {
        GTEST_SKIP() << "built without the star system";
    }
    const double start = Game.World.GetClock().GetTime();
    Game.LCStarsMgr->OnLevelComplete(1);
    // Halfway through the first star's landing.
    RunUntil(start + Constants::StarAppearDelay + Constants::EachStarAnimDuration * 0.5);
    const LCStarEfxManager& star = *Game.Stars[0];
    const float alpha = star.GetNode().GetComponent<UIImage>()->Color.a;
    EXPECT_NEAR(alpha, 0.5f, 0.06f);
    EXPECT_NEAR(star.GetNode().GetLocalScale().x, 4.0f - 3.0f * alpha, 1e-4f);
}

} // namespace
} // namespace tintrove

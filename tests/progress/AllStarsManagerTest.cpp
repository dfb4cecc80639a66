// Stars per level: loading up to the level reached, growing and overwriting the
// list, and the coins a landing star is worth on a replay.
#include "progress/AllStarsManager.h"

#include "core/LevelsManager.h"
#include "hub/RefGOManager.h"
#include "platform/scene/Scene.h"
#include "platform/storage/MemorySettingsStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tintrove {
namespace {

class AllStarsManagerTest : public ::testing::Test {
protected:
    MemorySettingsStore Store;
    std::unique_ptr<Scene> TestScene;
    AllStarsManager* Stars = nullptr;

    static constexpr int32_t LevelCount = 8;

    // A launch with the level reached and the stars already stored, as earlier
    // builds stored them (by level index), over a catalogue of eight levels.
    void Launch(int32_t levelReached, const std::vector<int32_t>& storedStars) {
        Store.SetInt("pp_levels_cleared", levelReached);
        for (size_t i = 0; i < storedStars.size(); ++i) {
            Store.SetInt("pp_level_" + std::to_string(i) + "_stars", storedStars[i]);
        }
        TestScene = std::make_unique<Scene>(Store);
        TestScene->Build([&](Scene& s) {
            auto& hub = s.CreateNode("Hub").AddComponent<RefGOManager>();
            LevelsManager& levels = s.CreateNode("Levels").AddComponent<LevelsManager>();
            LevelFilesPerStep group;
            for (int32_t i = 0; i < LevelCount; ++i) {
                LevelFiles files;
                files.LevelText = {"level" + std::to_string(i) + ".txt", "1 1 0 0 1"};
                group.LevelMetas.push_back(files);
            }
            levels.LevelMetasPerStep = {group};
            hub.LevelsMgr = &levels;
            Stars = &s.CreateNode("Stars").AddComponent<AllStarsManager>();
            Stars->RGOM = &hub;
            hub.AllStarsMgr = Stars;
        });
        TestScene->RunFrame(0.01f);
    }
};

TEST_F(AllStarsManagerTest, LoadsEveryLevelUpToTheOneReached) {
    Store.SetInt("pp_level_5_stars", 3); // beyond the level reached: not loaded
    Launch(2, {3});
    EXPECT_EQ(Stars->StarsPerLevel, (std::vector<int32_t>{3, 0, 0}));
    EXPECT_EQ(Stars->GetStarsAwarded(), 3);
}

TEST_F(AllStarsManagerTest, DamagedStoredValuesLoadWithinWhatAGameCanHold) {
    // A level reached that no game reaches: the catalogue reads it as its
    // last level, so loading stops there.
    Launch(2147483647, {});
    EXPECT_EQ(Stars->StarsPerLevel.size(), static_cast<size_t>(LevelCount));

    // A level earns 0 to 3 stars; two huge counts would overflow the total.
    TestScene.reset();
    Store.DeleteAll();
    Launch(3, {2147483647, -4, 2, 2147483647});
    EXPECT_EQ(Stars->StarsPerLevel, (std::vector<int32_t>{3, 0, 2, 3}));
    EXPECT_EQ(Stars->GetStarsAwarded(), 8);
    size_t starErrors = 0;
    for (const std::string& error : TestScene->GetLog().Errors()) {
        starErrors += error.find("_stars is") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(starErrors, 3u);
}

TEST_F(AllStarsManagerTest, SettingGrowsTheListStoresAndMayLowerAStar) {
    Launch(1, {2, 1});
    Stars->SetStarsForLevel(5, 2);
    EXPECT_EQ(Stars->StarsPerLevel, (std::vector<int32_t>{2, 1, 0, 0, 0, 2}));
    EXPECT_EQ(Store.GetInt("pp_level_cat.level5_stars", -1), 2);
    EXPECT_EQ(Stars->GetStarsForLevel(9), 0);
    EXPECT_EQ(Stars->GetStarsForLevels(1, 6), 3);
    EXPECT_EQ(Stars->GetStarsAwarded(), 5);

    Stars->SetStarsForLevel(0, 1);
    EXPECT_EQ(Stars->GetStarsForLevel(0), 1);
    EXPECT_EQ(Store.GetInt("pp_level_cat.level0_stars", -1), 1);
    EXPECT_EQ(Stars->GetStarsAwarded(), 4);

    Stars->SetStarsForLevel(-1, 3);
    EXPECT_EQ(Stars->GetStarsAwarded(), 4);
    EXPECT_FALSE(TestScene->GetLog().Errors().empty());
}

TEST_F(AllStarsManagerTest, OnlyAStarNotEarnedBeforeReleasesCoins) {
    struct Case {
        int32_t StoredStars;
        std::vector<int32_t> CoinsForStar1To4;
    };
    const std::vector<Case> cases = {
        {0, {5, 10, 15, 0}},
        {2, {0, 0, 15, 0}},
        {3, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.StoredStars);
        TestScene.reset();
        Store.DeleteAll();
        Launch(0, {c.StoredStars});
        for (int32_t star = 1; star <= 4; ++star) {
            EXPECT_EQ(Stars->GetAwardedCoinsForStar(star),
                      c.CoinsForStar1To4[static_cast<size_t>(star - 1)])
                << "star " << star;
        }
    }
}

} // namespace
} // namespace tintrove

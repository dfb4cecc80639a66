// The catalogue: play order, resuming stored progress, moving on, thresholds,
// and a level that does not load.
#include "core/LevelsManager.h"

#include "platform/scene/Scene.h"
#include "platform/storage/MemorySettingsStore.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace tintrove {
namespace {

// A level whose best move count names it, so the play order can be read back.
LevelFiles Level(int id) {
    LevelFiles files;
    // The fifth number is the best move count: Level(7) holds "1 1 0 0 7" and parses back to 7.
    files.LevelText = {"level" + std::to_string(id) + ".txt", "1 1 0 0 " + std::to_string(id)};
    return files;
}

LevelFilesPerStep Group(std::vector<int> ids) {
    LevelFilesPerStep group;
    for (int id : ids) {
        group.LevelMetas.push_back(Level(id));
    }
    return group;
}

class LevelsManagerTest : public ::testing::Test {
protected:
    // Outlives the scenes a test builds on it, so a second Launch in the same test sees the
    // progress the first one stored. Each test gets a new fixture and so begins with an empty
    // store.
    MemorySettingsStore Store;

    // Builds a scene holding a catalogue of these groups, as a fresh launch would.
    LevelsManager& Launch(Scene& scene, std::vector<LevelFilesPerStep> groups) {
        // Set inside Build's callback, together with the groups, because the level is already
        // loaded when Build returns: callers read it without running a frame. The component lives
        // in the scene, so the reference must not be used after the scene is gone.
        LevelsManager* catalogue = nullptr;
        scene.Build([&](Scene& s) {
            catalogue = &s.CreateNode("Levels").AddComponent<LevelsManager>();
            catalogue->LevelMetasPerStep = std::move(groups);
        });
        return *catalogue;
    }

    // Reads the flattened LevelMetas and parses each text again, turning the order back into the
    // ids given to Group.
    static std::vector<int> PlayOrder(const LevelsManager& catalogue) {
        std::vector<int> order;
        for (const LevelFiles& files : catalogue.LevelMetas) {
            order.push_back(
                LevelsManager::LoadMetadata(files.LevelText.Text).GetMetadata().BestMovesCount);
        }
        return order;
    }
};

TEST_F(LevelsManagerTest, PlayOrderTakesFromTheFirstThreeGroupsThatStillHaveLevels) {
    struct Case {
        std::vector<std::vector<int>> Groups;
        std::vector<int> Order;
    };
    // Each round takes one level from each of the first three groups that still have any. In the
    // first case group two is empty after two rounds, so group four moves into the window: round
    // three gives 13, 33, 41 and round four 14, 42.
    const std::vector<Case> cases = {
        // a1..a4, b1 b2, c1..c3, d1 d2 → a1 b1 c1 | a2 b2 c2 | a3 c3 d1 | a4 d2
        {{{11, 12, 13, 14}, {21, 22}, {31, 32, 33}, {41, 42}},
         {11, 21, 31, 12, 22, 32, 13, 33, 41, 14, 42}},
        {{{1}, {2}, {3}, {4}, {5}}, {1, 2, 3, 4, 5}},
        {{{7, 8, 9}}, {7, 8, 9}},
        {{{}, {1, 2}, {}, {3}}, {1, 3, 2}}, // empty groups are skipped
    };
    for (const Case& c : cases) {
        std::vector<LevelFilesPerStep> groups;
        for (const auto& ids : c.Groups) {
            groups.push_back(Group(ids));
        }
        Scene scene(Store);
        EXPECT_EQ(PlayOrder(Launch(scene, groups)), c.Order);
    }
}

TEST_F(LevelsManagerTest, FirstLaunchLoadsTheFirstLevel) {
    Scene scene(Store);
    SceneNode* button = nullptr;
    LevelsManager* catalogue = nullptr;
    scene.Build([&](Scene& s) {
        button = &s.CreateNode("RecordSteps");
        catalogue = &s.CreateNode("Levels").AddComponent<LevelsManager>();
        catalogue->RecordStepsButtonGO = button;
        catalogue->LevelMetasPerStep = {Group({5, 6})};
    });
    EXPECT_EQ(catalogue->GetCurLevelIdx(), 0);
    ASSERT_NE(catalogue->GetLevelMetadata(), nullptr);
    EXPECT_EQ(catalogue->GetCurBestStepsCount(), 5);
    // 5 best moves plus half of them, rounded down: 5 + 2 = 7.
    EXPECT_EQ(catalogue->GetCurStepsRestriction(), 7);
    // The catalogue switches off the button it was given while loading; a new node would otherwise
    // be active.
    EXPECT_FALSE(button->IsActiveSelf());
    EXPECT_FALSE(Store.HasKey("pp_levels_cleared")); // loading alone stores nothing
}

TEST_F(LevelsManagerTest, ProgressIsStoredOnCompletionAndWrapsPastTheLastLevel) {
    {
        // The inner block destroys this scene before the next one is built, so only Store carries
        // over, as between two launches.
        Scene scene(Store);
        LevelsManager& catalogue = Launch(scene, {Group({1, 2, 3, 4})});
        catalogue.OnLevelComplete();
        catalogue.OnLevelComplete(); // the flow may report one win twice
        EXPECT_EQ(Store.GetInt("pp_levels_cleared"), 1);
        EXPECT_EQ(catalogue.GetCurLevelIdx(), 0); // the won level stays loaded
    }
    {
        Scene scene(Store); // next launch: the next level
        LevelsManager& catalogue = Launch(scene, {Group({1, 2, 3, 4})});
        EXPECT_EQ(catalogue.GetCurLevelIdx(), 1);
        EXPECT_EQ(catalogue.GetCurBestStepsCount(), 2);
        // Moving on stores progress by itself, without OnLevelComplete: three steps from index 1
        // reach 4.
        for (int i = 0; i < 3; ++i) {
            catalogue.GotoNextLevel();
        }
        // The index keeps counting past the end and only the choice of level wraps: with four
        // levels, 4 % 4 = 0 loads the first one again.
        EXPECT_EQ(catalogue.GetCurLevelIdx(), 4);
        EXPECT_EQ(catalogue.GetCurBestStepsCount(), 1); // the first level again
        EXPECT_EQ(Store.GetInt("pp_levels_cleared"), 4);
    }
}

TEST_F(LevelsManagerTest, ALevelPlayedAgainNeverLowersProgressAndNextReturnsToTheLevelReached) {
    Store.SetInt("pp_levels_cleared", 3);
    Scene scene(Store);
    LevelsManager& catalogue = Launch(scene, {Group({1, 2, 3, 4, 5, 6})});
    ASSERT_EQ(catalogue.GetLevelReachedIdx(), 3);

    // An earlier level becomes the current one while the level reached stays 3. Completing it must
    // not write 2 over the stored 3, and moving on goes to 3 rather than to the next index, 2.
    ASSERT_TRUE(catalogue.PlayLevel(1));
    EXPECT_EQ(catalogue.GetCurLevelIdx(), 1);
    EXPECT_EQ(catalogue.GetCurBestStepsCount(), 2);
    catalogue.OnLevelComplete();
    EXPECT_EQ(Store.GetInt("pp_levels_cleared"), 3);
    catalogue.GotoNextLevel();
    EXPECT_EQ(catalogue.GetCurLevelIdx(), 3);
    EXPECT_EQ(catalogue.GetCurBestStepsCount(), 4);
    EXPECT_EQ(Store.GetInt("pp_levels_cleared"), 3);

    // Only levels up to the one reached can be picked.
    EXPECT_FALSE(catalogue.PlayLevel(4));
    EXPECT_FALSE(catalogue.PlayLevel(-1));
    EXPECT_EQ(catalogue.GetCurLevelIdx(), 3);
    // One error for each refused pick, 4 and -1; the current level is left as it was.
    EXPECT_EQ(scene.GetLog().ErrorCount(), 2u);

    // The level reached itself plays on as ever.
    ASSERT_TRUE(catalogue.PlayLevel(3));
    catalogue.OnLevelComplete();
    EXPECT_EQ(Store.GetInt("pp_levels_cleared"), 4);
    // The win has already stored 4, so moving on must land on 4 and not count the same win again.
    catalogue.GotoNextLevel();
    EXPECT_EQ(catalogue.GetCurLevelIdx(), 4);
    EXPECT_EQ(catalogue.GetLevelReachedIdx(), 4);
}

TEST_F(LevelsManagerTest, ASharedLevelStoresNothingAndNextReturnsToTheLevelReached) {
    Store.SetInt("pp_levels_cleared", 2);
    Scene scene(Store);
    LevelsManager& catalogue = Launch(scene, {Group({1, 2, 3, 4})});
    LevelMetadata shared = LevelsManager::LoadMetadata("1 1 0 0 42").GetMetadata();
    catalogue.PlaySharedLevel(shared, {}, LevelId::SharedCode("1 1 0 0 42"));
    EXPECT_TRUE(catalogue.IsPlayingSharedLevel());
    EXPECT_EQ(catalogue.GetCurBestStepsCount(), 42);
    // Half of 42 would allow 21 extra moves, but the extra is capped at 10: 42 + 10 = 52.
    EXPECT_EQ(catalogue.GetCurStepsRestriction(), 52);
    // A win on a shared level must leave the catalogue's progress alone, since the shared level
    // has no index of its own.
    catalogue.OnLevelComplete();
    EXPECT_EQ(Store.GetInt("pp_levels_cleared"), 2);
    // The same index as before, loaded again in place of the shared level.
    catalogue.GotoNextLevel();
    EXPECT_FALSE(catalogue.IsPlayingSharedLevel());
    EXPECT_EQ(catalogue.GetCurLevelIdx(), 2);
    EXPECT_EQ(catalogue.GetCurBestStepsCount(), 3);
    EXPECT_EQ(Store.GetInt("pp_levels_cleared"), 2);
}

TEST_F(LevelsManagerTest, AStoredIndexNoGameCanReachResumesInsideThePlayOrder) {
    constexpr int32_t Max = LevelsManager::MaxLevelIdx;
    struct Case {
        int32_t Stored;
        int32_t Resumed;
        const char* Error; // part of the one error line, or null for none
    };
    // An index past the three levels is still valid up to and including Max, because the play
    // order wraps. Only values below 0 or above Max are replaced, by the first or the last level.
    // The messages count levels from 1, so index 2 reads as level 3.
    const std::vector<Case> cases = {
        {5, 5, nullptr},
        {Max, Max, nullptr},
        {-3, 0, "Stored level index -3 is below 0; resuming at level 1"},
        {std::numeric_limits<int32_t>::min(), 0, "below 0"},
        {Max + 1, 2, "beyond any level a game can reach; resuming at level 3, the last"},
        {std::numeric_limits<int32_t>::max(), 2, "Stored level index 2147483647 is beyond"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Stored);
        Store.SetInt("pp_levels_cleared", c.Stored);
        // A new scene for each case starts with an empty log, so the error count below belongs to
        // this case alone.
        Scene scene(Store);
        LevelsManager& catalogue = Launch(scene, {Group({7, 8, 9})});
        EXPECT_EQ(catalogue.GetCurLevelIdx(), c.Resumed);
        // The three levels have best counts 7, 8 and 9. Stored 5 stays index 5 and plays level 5 %
        // 3 = 2, so 7 + 2 = 9.
        EXPECT_EQ(catalogue.GetCurBestStepsCount(), 7 + c.Resumed % 3);
        const std::vector<std::string> errors = scene.GetLog().Errors();
        ASSERT_EQ(errors.size(), c.Error != nullptr ? 1u : 0u);
        if (c.Error != nullptr) {
            EXPECT_NE(errors[0].find(c.Error), std::string::npos) << errors[0];
        }
        // Read, not rewritten: the file changes only when the player moves on.
        EXPECT_EQ(Store.GetInt("pp_levels_cleared"), c.Stored);
    }
}

TEST_F(LevelsManagerTest, ThresholdsFollowTheBestMoveCount) {
    struct Case {
        int32_t Best, ThreeStars, TwoStars, Allowance;
    };
    // Three stars need the best count itself. Two stars allow half as many again, rounded down: 30
    // + 15 = 45. The allowance adds the same half but at most 10, so 30 gives 40. For 1 the half
    // rounds to 0 and all three are equal.
    for (const Case& c : std::vector<Case>{
             {5, 5, 7, 7}, {4, 4, 6, 6}, {30, 30, 45, 40}, {1, 1, 1, 1}, {0, 0, 0, 0}}) {
        Store.DeleteAll();
        Scene scene(Store);
        LevelsManager& catalogue = Launch(scene, {Group({c.Best})});
        EXPECT_EQ(catalogue.Get3StarStepCount(), c.ThreeStars) << c.Best;
        EXPECT_EQ(catalogue.Get2StarStepCount(), c.TwoStars) << c.Best;
        EXPECT_EQ(catalogue.GetCurStepsRestriction(), c.Allowance) << c.Best;
    }
}

TEST_F(LevelsManagerTest, AMalformedLevelIsReportedAndProgressKept) {
    // Stored index 1 picks the second level, the broken one. There is no fallback to the good
    // first level: the metadata is null and the best count 0, yet index and stored progress stay
    // at 1.
    Store.SetInt("pp_levels_cleared", 1);
    LevelFilesPerStep group = Group({1, 2});
    group.LevelMetas[1].LevelText = {"broken.txt", "2 2 0"};
    Scene scene(Store);
    LevelsManager& catalogue = Launch(scene, {group});
    EXPECT_EQ(catalogue.GetCurLevelIdx(), 1);
    EXPECT_EQ(catalogue.GetLevelMetadata(), nullptr);
    EXPECT_EQ(catalogue.GetCurBestStepsCount(), 0);
    EXPECT_NE(catalogue.GetLevelLoadError().find("broken.txt: malformed level text:"),
              std::string::npos);
    EXPECT_EQ(scene.GetLog().ErrorCount(), 1u);
    EXPECT_EQ(Store.GetInt("pp_levels_cleared"), 1);
}

TEST_F(LevelsManagerTest, AnEmptyCatalogueIsReportedWithoutACrash) {
    Scene scene(Store);
    LevelsManager& catalogue = Launch(scene, {});
    EXPECT_EQ(catalogue.GetLevelMetadata(), nullptr);
    EXPECT_EQ(catalogue.GetLevelLoadError(), "the level catalogue holds no level");
    // There is no level to wrap onto, so moving on has to cope with a count of zero and leave the
    // metadata null.
    catalogue.GotoNextLevel();
    EXPECT_EQ(catalogue.GetLevelMetadata(), nullptr);
}

} // namespace
} // namespace tintrove

// Stored progress keyed by level: a settings file of the build before level
// ids loads with every result under its level's id, and a catalogue reordered
// or grown keeps each level's results with that level.
#include "core/StoredProgressMigration.h"

#include "../support/TempFiles.h"
#include "core/LevelProgressKeys.h"
#include "core/LevelsManager.h"
#include "platform/scene/Scene.h"
#include "platform/storage/FileSettingsStore.h"
#include "platform/storage/MemorySettingsStore.h"
#include "progress/LevelBestMoves.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tintrove {
namespace {

LevelFilesPerStep Group(const std::vector<std::string>& names) {
    LevelFilesPerStep group;
    for (const std::string& name : names) {
        LevelFiles files;
        files.LevelText = {name + ".txt", "1 1 0 0 1"};
        group.LevelMetas.push_back(files);
    }
    return group;
}

LevelsManager& Launch(Scene& scene, std::vector<LevelFilesPerStep> groups) {
    LevelsManager* catalogue = nullptr;
    scene.Build([&](Scene& s) {
        catalogue = &s.CreateNode("Levels").AddComponent<LevelsManager>();
        catalogue->LevelMetasPerStep = std::move(groups);
    });
    return *catalogue;
}

int32_t Stored(const SettingsStore& store, const std::string& key) {
    return store.GetInt(key, -1);
}

TEST(StoredProgressMigrationTest, ASettingsFileOfTheBuildBeforeLevelIdsKeepsEveryResult) {
    // Written by the game before level ids (at 79e95ab): `tintrove replay
    // Level_0001.txt --settings FILE hint`, then Level_0003.txt unwon.
    const testsupport::TempFolder folder("migration");
    const std::string path = folder.Path() + "/settings.txt";
    const std::optional<std::string> written = testsupport::ReadBytes(
        std::string(TINTROVE_SOURCE_DIR) + "/tests/core/fixtures/settings_79e95ab.txt");
    ASSERT_TRUE(written);
    testsupport::WriteBytes(path, *written);
    {
        FileSettingsStore store(path);
        store.Open();
        Scene scene(store);
        const LevelsManager& levels =
            Launch(scene, {Group({"Level_0001", "Level_0004"}), Group({"Level_0002"})});
        EXPECT_EQ(levels.GetCurLevelIdx(), 1) << "the level reached is kept";
        EXPECT_EQ(Stored(store, "pp_level_cat.Level_0001_best"), 1);
        EXPECT_EQ(Stored(store, "pp_level_cat.Level_0001_hints"), 1);
        EXPECT_FALSE(store.HasKey("pp_level_0_best"));
        EXPECT_FALSE(store.HasKey("pp_level_0_hints"));
        EXPECT_EQ(scene.GetLog().ErrorCount(), 0u);
    }
    // The file now says so, and a second load changes nothing.
    const std::optional<std::string> migrated = testsupport::ReadBytes(path);
    ASSERT_TRUE(migrated);
    EXPECT_NE(migrated->find("int pp_level_cat.Level_0001_best 1\n"), std::string::npos);
    EXPECT_NE(migrated->find("int pp_progress_layout 2\n"), std::string::npos);
    EXPECT_NE(migrated->find("int pp_levels_cleared 1\n"), std::string::npos);
    FileSettingsStore again(path);
    again.Open();
    Scene scene(again);
    Launch(scene, {Group({"Level_0001", "Level_0004"}), Group({"Level_0002"})});
    EXPECT_EQ(testsupport::ReadBytes(path), migrated);
}

TEST(StoredProgressMigrationTest, EveryBestStarAndHintGoesToTheLevelItsPlaceHeld) {
    // Play order a, c, b (groups a b | c): index 3 and 6 play a again, 4 plays c.
    MemorySettingsStore store;
    const std::map<std::string, int32_t> before = {
        {"pp_levels_cleared", 6}, {"pp_level_0_best", 4},  {"pp_level_1_best", 9},
        {"pp_level_2_best", 0},   {"pp_level_0_stars", 2}, {"pp_level_3_stars", 3},
        {"pp_level_6_stars", 1},  {"pp_level_1_stars", 1}, {"pp_level_4_stars", 0},
        {"pp_level_0_hints", 2},  {"pp_level_3_hints", 5}, {"pp_level_4_hints", 1},
        {"pp_level_9_stars", 3}, // beyond the level reached: no game stored it
        {"pp_coins_earned", 40},
    };
    for (const auto& [key, value] : before) {
        store.SetInt(key, value);
    }
    // Today's keys of a level already moved are merged, best of each.
    store.SetInt("pp_level_cat.c_best", 7);
    Scene scene(store);
    Launch(scene, {Group({"a", "b"}), Group({"c"})});
    const std::map<std::string, int32_t> after = {
        {"pp_level_cat.a_best", 4},  {"pp_level_cat.c_best", 7},  {"pp_level_cat.b_best", 0},
        {"pp_level_cat.a_stars", 3}, {"pp_level_cat.c_stars", 1}, {"pp_level_cat.a_hints", 7},
        {"pp_level_cat.c_hints", 1}, {"pp_levels_cleared", 6},    {"pp_coins_earned", 40},
        {"pp_level_9_stars", 3},
    };
    for (const auto& [key, value] : after) {
        EXPECT_EQ(Stored(store, key), value) << key;
    }
    for (const char* gone :
         {"pp_level_0_best", "pp_level_1_best", "pp_level_2_best", "pp_level_0_stars",
          "pp_level_3_stars", "pp_level_6_stars", "pp_level_4_hints"}) {
        EXPECT_FALSE(store.HasKey(gone)) << gone;
    }
    EXPECT_FALSE(store.HasKey("pp_level_cat.b_stars"));
    EXPECT_EQ(scene.GetLog().ErrorCount(), 0u);
}

TEST(StoredProgressMigrationTest, AReorderedOrGrownCatalogueKeepsEachLevelsResults) {
    MemorySettingsStore store;
    std::map<std::string, int32_t> won; // file name -> the moves it was won in
    {
        Scene scene(store);
        LevelsManager& levels = Launch(scene, {Group({"a", "b", "c", "d"})});
        for (int32_t i = 0; i < 4; ++i) {
            const int32_t moves = 10 + i;
            LevelBestMoves::Record(scene, levels.GetCurLevelId(), moves, levels.DescribeCurLevel());
            won[std::string(levels.GetCurLevelId().GetName())] = moves;
            levels.OnLevelComplete();
            levels.GotoNextLevel();
        }
    }
    // Reordered, one level put in between, and spread over groups.
    Scene scene(store);
    const LevelsManager& levels = Launch(scene, {Group({"d", "new"}), Group({"b", "a", "c"})});
    ASSERT_EQ(levels.LevelMetas.size(), 5u);
    for (int32_t i = 0; i < 5; ++i) {
        const LevelId id = levels.GetLevelId(i);
        const auto it = won.find(std::string(id.GetName()));
        EXPECT_EQ(LevelBestMoves::Get(store, id),
                  it != won.end() ? std::optional<int32_t>(it->second) : std::nullopt)
            << id.Text();
    }
}

TEST(StoredProgressMigrationTest, AFileNameListedTwiceKeepsTwoLevels) {
    MemorySettingsStore store;
    Scene scene(store);
    const LevelsManager& levels = Launch(scene, {Group({"a", "a", "b"})});
    EXPECT_EQ(levels.GetLevelId(0).Text(), "cat.a");
    EXPECT_EQ(levels.GetLevelId(1).Text(), "cat.a%7E2");
    EXPECT_EQ(levels.GetLevelId(2).Text(), "cat.b");
    EXPECT_EQ(scene.GetLog().ErrorCount(), 1u);
}

} // namespace
} // namespace tintrove

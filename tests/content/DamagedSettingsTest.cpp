// The shipped game started on a damaged settings file: what it loads and plays,
// what is kept aside, and what it reports.
#include "../support/TempFiles.h"
#include "core/GameData.h"
#include "core/LevelsManager.h"
#include "frontends/headless/HeadlessGame.h"
#include "hub/RefGOManager.h"
#include "platform/storage/FileSettingsStore.h"
#include "settings/SettingsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tintrove {
namespace {

using Status = FileSettingsStore::OpenStatus;

using testsupport::Contains;
using testsupport::ReadBytes;

// Each case writes a settings file, opens it, starts the game on it and checks three things in
// turn: what the open reported, what the game loaded, and what it logged. Damage to the file's
// format is dealt with by the store as it opens, while a well-formed number that makes no sense as
// progress passes the store and is reported by the game.
TEST(DamagedSettingsTest, WhatLoadsWhatIsKeptAsideAndWhatIsReported) {
    const GameData data = LoadGameData(std::string(TINTROVE_SOURCE_DIR) + "/data");
    ASSERT_TRUE(data.Errors.empty()) << data.Errors.front();
    // Starts at -1 so that adding the group sizes gives the last index rather than the count:
    // groups of 3 and 2 levels would end at 4.
    int32_t lastLevelIdx = -1;
    for (const LevelFilesPerStep& group : data.Catalogue.Groups) {
        lastLevelIdx += static_cast<int32_t>(group.LevelMetas.size());
    }

    const std::string header = "tintrove-settings 1\n";
    struct Case {
        const char* Name;
        std::string Body;
        Status Opened;
        const char* Message; // part of the open message, or null for a clean load
        int32_t LevelIdx;
        float MusicVolume;
        int32_t LaunchCount;  // after this launch
        const char* LogError; // part of a game error line, or null for none
    };
    // A setting whose line is damaged or absent falls back to its default, hence the volume of 0.3
    // in every case but the second. The launch count goes up by one per start: a stored 4 becomes
    // 5, a missing one becomes 1.
    const std::vector<Case> cases = {
        {"a bad line among good ones",
         "float music_volume abc\nint pp_launch_count 4\nint pp_levels_cleared 12\n",
         Status::RepairedDamagedLines, "line 2 \"float music_volume abc\"", 12, 0.3f, 5, nullptr},
        {"a count no game reaches", "float music_volume 0.8\nint pp_levels_cleared 2147483647\n",
         Status::Loaded, nullptr, lastLevelIdx, 0.8f, 1, "beyond any level a game can reach"},
        {"a negative count", "int pp_levels_cleared -5\n", Status::Loaded, nullptr, 0, 0.3f, 1,
         "below 0"},
        {"a value of the wrong type", "int music_volume 0.8\nint pp_levels_cleared 9\n",
         Status::RepairedDamagedLines,
         "line 2 \"int music_volume 0.8\": the value is not a whole number", 9, 0.3f, 1, nullptr},
        {"a last line cut short", "int pp_levels_cleared 9\nfloat music_volume 0.",
         Status::RepairedDamagedLines, "line 3 \"float music_volume 0.\": it has no line end", 9,
         0.3f, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const testsupport::TempFolder folder("damaged");
        const std::string path = folder.Path() + "/settings.txt";
        testsupport::WriteBytes(path, header + c.Body);
        {
            FileSettingsStore store(path);
            const FileSettingsStore::OpenResult opened = store.Open();
            EXPECT_EQ(opened.Status, c.Opened) << opened.Message;
            EXPECT_EQ(opened.Problem, c.Message != nullptr) << opened.Message;
            if (c.Message != nullptr) {
                EXPECT_TRUE(Contains(opened.Message, c.Message)) << opened.Message;
                // The file set aside must match the original byte for byte, damaged lines
                // included.
                EXPECT_EQ(ReadBytes(opened.MovedAsidePath), header + c.Body);
            } else {
                EXPECT_TRUE(opened.MovedAsidePath.empty());
            }

            HeadlessGame game(store, data, 60, 3);
            game.StartLevel();
            const RefGOManager& hub = *game.GetRefs().Hub;
            EXPECT_EQ(hub.LevelsMgr->GetCurLevelIdx(), c.LevelIdx);
            EXPECT_NE(hub.LevelsMgr->GetLevelMetadata(), nullptr);
            EXPECT_FLOAT_EQ(hub.SettingsMgr->MusicVolume, c.MusicVolume);
            EXPECT_EQ(store.GetInt("pp_launch_count"), c.LaunchCount);
            const std::vector<std::string> errors = game.GetScene().GetLog().Errors();
            // Has to stop the test on a mismatch, because the first error is indexed just below.
            ASSERT_EQ(errors.size(), c.LogError != nullptr ? 1u : 0u);
            if (c.LogError != nullptr) {
                EXPECT_TRUE(Contains(errors[0], c.LogError)) << errors[0];
            }
            EXPECT_TRUE(store.LastError().empty()) << store.LastError();
        }
        // Whatever was read is on disk again, in the format's own shape.
        FileSettingsStore reopened(path);
        // The store and game above are gone by now, so this reads only what reached the disk; a
        // damaged line left there would give the repaired status again.
        EXPECT_EQ(reopened.Open().Status, Status::Loaded);
    }
}

} // namespace
} // namespace tintrove

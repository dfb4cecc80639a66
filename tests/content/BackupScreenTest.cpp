// The menu's Backup as a player uses it: Copy code hands over the progress,
// Paste code on another game merges it in and play resumes at the level
// reached, and a damaged code is refused on screen with its reason.
#include "content/BackupScreen.h"

#include "core/GameData.h"
#include "core/LevelsManager.h"
#include "flow/ProgressBackupUIManager.h"
#include "frontends/headless/HeadlessGame.h"
#include "hub/RefGOManager.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneNode.h"
#include "platform/storage/MemorySettingsStore.h"
#include "platform/ui/UIElements.h"

#include <gtest/gtest.h>

#include <string>

namespace tintrove {
namespace {

// Two headless games run over separate in-memory stores, and the only thing passed between them is
// the code text. The first game copies a code through the Backup screen; the second pastes a bad
// code, then the real one, then the real one again. Each paste is judged by the notice on screen,
// and the level the second game has reached shows whether it took effect.
constexpr const char* Notice = "MainCanvas/Backup/Notice";

std::string NoticeOf(const HeadlessGame& game) {
    return game.GetScene().Find(Notice)->GetComponent<TextLabel>()->Text;
}

TEST(BackupScreenTest, ACopiedCodeRestoresProgressOnAnotherGame) {
    const GameData data = LoadGameData(std::string(TINTROVE_SOURCE_DIR) + "/data");
    MemorySettingsStore phone;
    phone.SetInt("pp_levels_cleared", 10);
    phone.SetInt("pp_nux_finished", 1);
    phone.SetInt("pp_level_cat.Level_0004_best", 5);
    // Declared outside the block because the clipboard it is read from belongs to the first game's
    // scene, which is gone once the block ends.
    std::string code;
    {
        HeadlessGame game(phone, data, 60, 1);
        game.GetDriver().RunFrames(1);
        ASSERT_TRUE(game.Tap("MainCanvas/MainMenu/Backup"));
        EXPECT_EQ(NoticeOf(game), ProgressBackupUIManager::IntroText);
        ASSERT_TRUE(game.Tap("MainCanvas/Backup/Copy"));
        code = game.GetScene().GetClipboard().GetText();
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the notice begins with this text.
        EXPECT_EQ(NoticeOf(game).rfind("Your progress code is copied", 0), 0u) << NoticeOf(game);
    }
    ASSERT_FALSE(code.empty());

    MemorySettingsStore browser;
    browser.SetInt("pp_level_cat.Level_0004_best", 3); // won in fewer moves here
    HeadlessGame game(browser, data, 60, 1);
    game.GetDriver().RunFrames(1);
    const LevelsManager& levels = *game.GetRefs().Hub->LevelsMgr;
    ASSERT_EQ(levels.GetLevelReachedIdx(), 0);
    ASSERT_TRUE(game.Tap("MainCanvas/MainMenu/Backup"));
    game.GetScene().GetClipboard().SetText("not a code at all!");
    ASSERT_TRUE(game.Tap("MainCanvas/Backup/Paste"));
    EXPECT_EQ(NoticeOf(game).rfind("This code cannot be restored: ", 0), 0u) << NoticeOf(game);
    EXPECT_EQ(levels.GetLevelReachedIdx(), 0);

    game.GetScene().GetClipboard().SetText(code);
    ASSERT_TRUE(game.Tap("MainCanvas/Backup/Paste"));
    EXPECT_EQ(NoticeOf(game).rfind("Progress restored: ", 0), 0u) << NoticeOf(game);
    // The index counts from zero, so 10 cleared levels put the player on index 10, the eleventh
    // level.
    EXPECT_EQ(levels.GetLevelReachedIdx(), 10);
    EXPECT_EQ(levels.GetCurLevelIdx(), 10);
    EXPECT_EQ(browser.GetInt("pp_level_cat.Level_0004_best"), 3) << "never lowered";
    ASSERT_TRUE(game.Tap("MainCanvas/Backup/Paste"));
    EXPECT_EQ(NoticeOf(game).rfind("Nothing to restore", 0), 0u) << NoticeOf(game);
}

} // namespace
} // namespace tintrove

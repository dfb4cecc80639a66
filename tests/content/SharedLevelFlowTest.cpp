// Share codes opened in the shipped game: the code's level plays with its
// moves played back and stores no progress, Next returns to the player's own
// level, and a damaged code is refused on the menu without playing anything.
#include "app/ShareCodeAtStart.h"
#include "board/RingsGridManager.h"
#include "core/GameData.h"
#include "core/LevelProgressKeys.h"
#include "core/LevelShareCode.h"
#include "core/LevelText.h"
#include "core/LevelsManager.h"
#include "flow/SharedLevelManager.h"
#include "frontends/headless/HeadlessGame.h"
#include "hub/GameState.h"
#include "hub/RefGOManager.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneNode.h"
#include "platform/storage/MemorySettingsStore.h"
#include "platform/ui/UIElements.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tintrove {
namespace {

// Most tests here run the shipped data in a HeadlessGame whose store already holds progress, make
// a share code from a shipped level and hand it in directly, before the first frame or through the
// clipboard. They then run frames until the game state changes, and read labels, store keys and
// the error log. Opening a code replaces the current level for one play, so the order matters:
// what belongs to the shared level is read before Next is clicked. The last test needs no game and
// calls the static helpers for links and pictures.
std::string DataFolder() {
    return std::string(TINTROVE_SOURCE_DIR) + "/data";
}

// Level 6 of the shipped set with its three-move win: a level with rules.
std::string Level6Code(std::vector<SharedMove> moves) {
    std::ifstream in(DataFolder() + "/Levels/Level_0006.txt");
    std::ostringstream text;
    text << in.rdbuf();
    // The moves travel inside the code with the level. An empty list gives a code that opens the
    // level and plays nothing back.
    return LevelShareCode::Make(ParseLevelText(text.str()).GetMetadata(), moves);
}

// The order counts, as each swipe starts from the board the one before it left. The length of
// three is what the step count, the pending count and the stored best are compared with.
const std::vector<SharedMove> Level6Win = {SharedMove::Swipe(1, 1, FlipDirection::Left),
                                           SharedMove::Swipe(1, 0, FlipDirection::Left),
                                           SharedMove::Swipe(0, 0, FlipDirection::Down)};

// A path that finds no node gives an empty string, so a wrong path fails the comparison instead of
// crashing. A node that is found must carry a TextLabel.
std::string Text(const Scene& scene, const std::string& path) {
    const SceneNode* node = scene.Find(path);
    return node != nullptr ? node->GetComponent<TextLabel>()->Text : "";
}

class SharedLevelFlowTest : public ::testing::Test {
protected:
    // Four cleared levels put the player's own next level at index 4, shown as "5". The second key
    // marks the first play as finished, so its guide stays out of these tests.
    SharedLevelFlowTest() {
        Store.SetInt("pp_levels_cleared", 4);
        Store.SetInt("pp_nux_finished", 1);
    }

    // GoogleTest makes a new fixture for each test, so nothing stored by one reaches another. The
    // games are locals of the test bodies and are gone before this store is destroyed.
    MemorySettingsStore Store;
    GameData Data = LoadGameData(DataFolder());
};

TEST_F(SharedLevelFlowTest, ACodesMovesPlayBackAndItsWinStoresNoProgress) {
    HeadlessGame game(Store, Data, 60, 1);
    Scene& scene = game.GetScene();
    const LevelsManager& levels = *game.GetRefs().Hub->LevelsMgr;
    SharedLevelManager& shared = *game.GetRefs().SharedLevels;
    game.GetDriver().RunFrames(1);

    ASSERT_TRUE(shared.OpenShareCode(Level6Code(Level6Win)));
    ASSERT_TRUE(game.RunUntil([&] { return game.GetState() == GameState::InGame; }));
    EXPECT_TRUE(levels.IsPlayingSharedLevel());
    EXPECT_EQ(Text(scene, "MainCanvas/InGameHUD/LevelText"), "Shared");
    // The level's rules popup opens as it starts; no move is played under it.
    game.RunSeconds(3.0f);
    // Three seconds have passed with the popup open, yet all three moves are still pending:
    // playback waits for the popup and not for a fixed delay.
    EXPECT_EQ(game.GetBoard()->GetCurStepCount(), 0);
    EXPECT_EQ(shared.GetPendingMoveCount(), 3u);
    game.CloseRulesPopup();
    // The test makes no swipe itself, so reaching this state proves that the code's own moves won
    // the level.
    ASSERT_TRUE(game.RunUntil([&] { return game.GetState() == GameState::LevelComplete; }));
    EXPECT_EQ(game.GetBoard()->GetCurStepCount(), 3);
    EXPECT_EQ(shared.GetPendingMoveCount(), 0u);
    game.RunSeconds(3.0f);
    // A shared level's win stores no progress of the play order: no level
    // reached, no catalogue level's best result or stars. Its own best is kept
    // under the code's level.
    EXPECT_EQ(Store.GetInt("pp_levels_cleared"), 4);
    // The loop also covers shipped level 6, which has the same content as the code's level: the
    // win must be kept apart by the level's source, not matched by its board.
    for (int32_t level = 0; level < static_cast<int32_t>(levels.LevelMetas.size()); ++level) {
        const LevelId id = levels.GetLevelId(level);
        EXPECT_FALSE(Store.HasKey(LevelProgressKeys::Best(id))) << level;
        EXPECT_FALSE(Store.HasKey(LevelProgressKeys::Stars(id))) << level;
    }
    // Read before Next is clicked, while the shared level is still the current one.
    const LevelId sharedId = levels.GetCurLevelId();
    EXPECT_EQ(sharedId.GetSource(), LevelId::Source::SharedCode);
    EXPECT_EQ(Store.GetInt(LevelProgressKeys::Best(sharedId), -1), 3);

    Button& next = *scene.Find("MainCanvas/LevelComplete/Next")->GetComponent<Button>();
    // A click is sent only once the button accepts input, since the level-complete screen may hold
    // it back at first.
    ASSERT_TRUE(game.RunUntil([&] { return next.Interactable; }));
    next.Click();
    ASSERT_TRUE(game.RunUntil([&] { return game.GetState() == GameState::InGame; }));
    EXPECT_FALSE(levels.IsPlayingSharedLevel());
    // The index counts from zero and the label from one, so four cleared levels give index 4 and
    // the text "5".
    EXPECT_EQ(levels.GetCurLevelIdx(), 4);
    EXPECT_EQ(Text(scene, "MainCanvas/InGameHUD/LevelText"), "5");
    EXPECT_EQ(Store.GetInt("pp_levels_cleared"), 4);
    EXPECT_EQ(scene.GetLog().ErrorCount(), 0u);
}

// A link that opens the page, or `--code`, hands the code over before the
// first frame: its rules popup still names the colours.
TEST_F(SharedLevelFlowTest, ACodeTheGameStartsWithNamesItsColours) {
    HeadlessGame game(Store, Data, 60, 1);
    Scene& scene = game.GetScene();
    bool played = false;
    OpenShareCodeInNextFrame(scene, game.GetRefs().SharedLevels, Level6Code({}),
                             [&played](bool opened) { played = opened; });
    // A single frame has to open the level and fill in its popup; running more would hide names
    // that come late.
    game.GetDriver().RunFrames(1);
    EXPECT_TRUE(played);
    EXPECT_EQ(Text(scene, "MainCanvas/InGameHUD/LevelText"), "Shared");
    std::vector<std::string> names;
    for (const std::string colour : {"Src1", "Src2", "Dest"}) {
        names.push_back(Text(scene, "MainCanvas/RulesPopup/Rules/RuleRow/" + colour + "/Name"));
    }
    // The row reads as a rule: red and white mix to pink. A name not yet known would show up here
    // as a wrong or empty entry.
    EXPECT_EQ(names, (std::vector<std::string>{"Red", "White", "Pink"}));
}

TEST_F(SharedLevelFlowTest, PastedCodesAndLinksOpenAndDamagedOnesAreRefusedOnTheMenu) {
    HeadlessGame game(Store, Data, 60, 1);
    Scene& scene = game.GetScene();
    game.GetDriver().RunFrames(1);
    const std::string notice = "MainCanvas/MainMenu/CodeNotice";
    const std::string paste = "MainCanvas/MainMenu/PasteCode";

    // The test has put nothing on the clipboard yet, so this paste must give the hint and, as the
    // log check further down shows, no error.
    ASSERT_TRUE(game.Tap(paste));
    EXPECT_EQ(Text(scene, notice), "Copy a share code first, then paste it here.");

    std::string damaged = Level6Code(Level6Win);
    // Picks 'y' if the character is already 'x', so the code differs from the good one whatever
    // stood there. Its length stays the same.
    damaged[12] = damaged[12] == 'x' ? 'y' : 'x';
    scene.GetClipboard().SetText(damaged + "\n");
    ASSERT_TRUE(game.Tap(paste));
    game.RunSeconds(1.0f);
    EXPECT_EQ(Text(scene, notice), "This code cannot be played: its check does not match: a "
                                   "character was mistyped or changed");
    EXPECT_TRUE(scene.Find(notice)->IsActiveInHierarchy());
    EXPECT_EQ(game.GetState(), GameState::MainMenu);
    EXPECT_FALSE(game.GetRefs().Hub->LevelsMgr->IsPlayingSharedLevel());
    // The whole list is compared, so the refusal must be logged exactly once.
    EXPECT_EQ(scene.GetLog().Errors(),
              (std::vector<std::string>{
                  "Share code refused: its check does not match: a character was mistyped or "
                  "changed"}));

    // A link as a browser shares it opens its code.
    scene.GetClipboard().SetText("https://example.org/tintrove/#code=" + Level6Code({}) + "&x=1");
    ASSERT_TRUE(game.Tap(paste));
    ASSERT_TRUE(game.RunUntil([&] { return game.GetState() == GameState::InGame; }));
    EXPECT_TRUE(game.GetRefs().Hub->LevelsMgr->IsPlayingSharedLevel());
    // Asks for the notice's own flag: the check on the hierarchy would also be false if just a
    // parent were hidden, and the old message could then return with the menu.
    EXPECT_FALSE(scene.Find(notice)->IsActiveSelf());
}

TEST(SharedLevelManagerTest, FindsTheCodeInALinkAndPaintsTheEndLayout) {
    EXPECT_EQ(SharedLevelManager::FindCodeIn("AbC-_"), "AbC-_");
    EXPECT_EQ(SharedLevelManager::FindCodeIn("https://a.example/#code=AbC"), "AbC");
    // The code is found behind another parameter and ends at the next "&".
    EXPECT_EQ(SharedLevelManager::FindCodeIn("https://a.example/?v=2#x=1&code=AbC&y"), "AbC");

    LevelMetadata level;
    level.GridXSize = 2;
    level.GridYSize = 1;
    // The start layout is empty, so any colour in the picture must come from the end layout. Grids
    // are indexed by column first: column 0 ends red and column 1 empty.
    level.StartGridData = {{0}, {0}};
    level.EndGridData = {{0xff0000ffu}, {0}};
    const Sprite picture = SharedLevelManager::MakeSharedLevelPicture(level);
    ASSERT_NE(picture.Image, nullptr);
    // Two columns and one row at 48 pixels a cell give 96 by 48. The centres of the cells are then
    // (24, 24) and (72, 24), the points sampled below.
    EXPECT_EQ(picture.Image->Width, 96);
    EXPECT_EQ(picture.Image->Height, 48);
    const Rgba32 red = picture.Image->GetPixel(24, 24);
    EXPECT_EQ(red.r, 255);
    EXPECT_EQ(red.a, 255);
    EXPECT_EQ(picture.Image->GetPixel(72, 24).a, 0) << "a cell without colour stays clear";
    // This corner belongs to the red cell, so a clear pixel here shows the gap and not an empty
    // cell.
    EXPECT_EQ(picture.Image->GetPixel(0, 0).a, 0) << "squares keep a gap between them";
}

} // namespace
} // namespace tintrove

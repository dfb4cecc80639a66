// The hint and the board's chances on the HUD, played headless as a player
// would: hints shown are counted per level and stored (a failed save is said
// as for the rest of the progress), the hand goes once the board moves, and a
// board that can no longer be won says so with an undo and a reset of its own.
#include "content/HintScreen.h"

#include "../support/TempFiles.h"
#include "board/RingsGridAnalysisManager.h"
#include "board/RingsGridManager.h"
#include "core/Constants.h"
#include "core/GameData.h"
#include "flow/InGameHintManager.h"
#include "frontends/headless/HeadlessGame.h"
#include "platform/scene/Scene.h"
#include "platform/storage/FileSettingsStore.h"
#include "platform/storage/MemorySettingsStore.h"
#include "platform/ui/UIElements.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tintrove {
namespace {

constexpr const char* LostNotice = "MainCanvas/InGameHUD/LostNotice";
constexpr const char* HintHand = "MainCanvas/InGameHUD/PointingHand";

bool Shown(const Scene& scene, const char* path) {
    const SceneNode* node = scene.Find(path);
    return node != nullptr && node->IsActiveInHierarchy();
}

// The shipped level `number`, with every earlier one cleared.
std::unique_ptr<HeadlessGame> StartLevel(SettingsStore& store, const GameData& data,
                                         int32_t number) {
    store.SetInt(std::string(Constants::PPLevelClearedKey), number - 1);
    auto game = std::make_unique<HeadlessGame>(store, data, 60, 3);
    game->GetDriver().SetBackgroundSlicesPerFrame(HeadlessGame::AnsweringSlicesPerFrame);
    game->StartLevel();
    game->CloseRulesPopup();
    game->RunSeconds(1.0f); // the popup shrinks away
    return game;
}

class HintScreenTest : public ::testing::Test {
protected:
    const GameData Data = LoadGameData(std::string(TINTROVE_SOURCE_DIR) + "/data");
};

TEST_F(HintScreenTest, HintsShownAreCountedPerLevelAndTheHandGoesOnceTheBoardMoves) {
    MemorySettingsStore store;
    std::unique_ptr<HeadlessGame> game = StartLevel(store, Data, 6);
    InGameHintManager& hint = *game->GetRefs().Hint;
    ASSERT_TRUE(game->Tap(HeadlessGame::HintButton));
    ASSERT_TRUE(game->RunUntil([&hint] { return !hint.IsFinding(); }));
    ASSERT_TRUE(hint.GetShownMove());
    EXPECT_TRUE(Shown(game->GetScene(), HintHand));
    // Asked again for the same board, the same hint counts once.
    ASSERT_TRUE(game->Tap(HeadlessGame::HintButton));
    game->RunSeconds(0.1f);
    EXPECT_EQ(store.GetInt(InGameHintManager::HintsKey(LevelId::Catalogue("Level_0006.txt"))), 1);

    ASSERT_TRUE(game->PlayHint());
    EXPECT_FALSE(Shown(game->GetScene(), HintHand)) << "the board moved";
    ASSERT_TRUE(game->RunUntilRest());
    game->RunSeconds(0.5f);
    EXPECT_FALSE(hint.GetShownMove());
    EXPECT_EQ(store.GetInt(InGameHintManager::HintsKey(LevelId::Catalogue("Level_0006.txt"))), 1);
    ASSERT_TRUE(game->PlayHint()) << "a hint for the board the move left";
    EXPECT_EQ(store.GetInt(InGameHintManager::HintsKey(LevelId::Catalogue("Level_0006.txt"))), 2);
    EXPECT_FALSE(store.HasKey(InGameHintManager::HintsKey(LevelId::Catalogue("Level_0005.txt"))));
}

TEST_F(HintScreenTest, AHintThatCannotBeStoredIsSaidAndStillShown) {
    const testsupport::TempFolder folder{"hints"};
    FileSettingsStore store(folder.Path() + "/data/settings.txt");
    store.Open();
    std::unique_ptr<HeadlessGame> game = StartLevel(store, Data, 6);
    game->GetScene().GetLog().Clear();
    // The data folder gone, a plain file in its place: no save can succeed.
    std::filesystem::remove_all(folder.Path() + "/data");
    testsupport::WriteBytes(folder.Path() + "/data", "not a folder");
    ASSERT_TRUE(game->PlayHint());
    EXPECT_EQ(store.GetInt(InGameHintManager::HintsKey(LevelId::Catalogue("Level_0006.txt"))),
              1); // kept in memory
    bool said = false;
    for (const LogLine& line : game->GetScene().GetLog().Lines()) {
        said = said || line.Text.rfind("Cannot store the hints used on level 6: ", 0) == 0;
    }
    EXPECT_TRUE(said);
}

TEST_F(HintScreenTest, ABoardThatCannotBeWonSaysSoAndItsUndoPlaysOn) {
    MemorySettingsStore store;
    std::unique_ptr<HeadlessGame> game = StartLevel(store, Data, 8);
    Scene& scene = game->GetScene();
    RingsGridAnalysisManager& analysis = *game->GetRefs().Analysis;
    ASSERT_TRUE(game->RunUntilAnswered());
    EXPECT_EQ(analysis.GetIsWinnable(), true);
    EXPECT_FALSE(Shown(scene, LostNotice));

    // This stack on the one above leaves a board no sequence of moves clears.
    game->Swipe(0, 1, {0.0f, 1.0f});
    ASSERT_TRUE(game->RunUntilAnswered());
    EXPECT_EQ(analysis.GetIsWinnable(), false);
    game->RunSeconds(0.05f);
    EXPECT_TRUE(Shown(scene, LostNotice));
    ASSERT_FALSE(game->PlayHint()) << "no hint for a board that cannot be won";
    EXPECT_FALSE(Shown(scene, HintHand));

    ASSERT_TRUE(game->Tap(std::string(LostNotice) + "/Undo"));
    ASSERT_TRUE(game->RunUntilAnswered());
    EXPECT_EQ(game->GetBoard()->GetCurStepCount(), 0);
    EXPECT_EQ(analysis.GetIsWinnable(), true);
    game->RunSeconds(0.05f);
    EXPECT_FALSE(Shown(scene, LostNotice));
}

// A full 7 x 7 board of one colour: 49 rings, more than the solver holds in a
// stack. The press is answered at once that there is no hint, not left
// working it out for ever.
TEST_F(HintScreenTest, ABoardBeyondTheSolverSaysSoAtThePress) {
    std::string text = "7 7";
    for (int i = 0; i < 98; ++i) {
        text += " 4278190335";
    }
    MemorySettingsStore store;
    const GameData data =
        SingleLevelGameData(std::string(TINTROVE_SOURCE_DIR) + "/data", "Large.txt", text + " 60 0");
    HeadlessGame game(store, data, 60, 3);
    game.StartLevel();
    game.CloseRulesPopup();
    game.RunSeconds(1.0f);
    InGameHintManager& hint = *game.GetRefs().Hint;
    EXPECT_TRUE(game.GetRefs().Analysis->IsBeyondTheSolver());
    ASSERT_TRUE(game.Tap(HeadlessGame::HintButton));
    game.RunSeconds(0.05f);
    EXPECT_FALSE(hint.IsFinding());
    ASSERT_NE(hint.HintStatusText.Get(), nullptr);
    EXPECT_EQ(hint.HintStatusText.Get()->Text, InGameHintManager::TooLargeText);
    EXPECT_TRUE(hint.HintStatusText.Get()->GetNode().IsActiveInHierarchy());
}

} // namespace
} // namespace tintrove

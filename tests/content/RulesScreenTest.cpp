// The rules popup in the game scene: the rules button opens it with the
// level's rules named from the shipped colour database, the board ignores
// swipes while it is open, and its close control gives the board back with
// the screen no longer dimmed, while the card still shrinks away.
#include "content/RulesScreen.h"

#include "board/RingsGridManager.h"
#include "core/GameData.h"
#include "flow/AllRulesUIManager.h"
#include "frontends/headless/HeadlessGame.h"
#include "hub/RefGOManager.h"
#include "platform/storage/MemorySettingsStore.h"

#include <gtest/gtest.h>

#include <string>

namespace tintrove {
namespace {

TEST(RulesScreenTest, TheRulesButtonOpensTheNamedRulesAndTheBoardWaits) {
    const std::string dataFolder = std::string(TINTROVE_SOURCE_DIR) + "/data";
    // Red and blue of the shipped palette make its purple.
    const std::string red = "3745729535";
    const std::string blue = "158269439";
    const std::string purple = "1967104511";
    const std::string text = "2 1 " + red + " " + blue + " " + purple + " " + purple + " 1 1 " +
                             red + " " + blue + " " + purple;
    MemorySettingsStore store;
    HeadlessGame game(store, SingleLevelGameData(dataFolder, "mix.txt", text), 60, 1);
    game.StartLevel();
    Scene& scene = game.GetScene();
    AllRulesUIManager& popup = *game.GetRefs().Hub->AllRulesUIMgr;
    ASSERT_EQ(popup.RuleUIMgrs.size(), 1u);
    const RuleUIManager& row = *popup.RuleUIMgrs[0];
    EXPECT_EQ(row.Src1UIMgr->ColorName->Text, "Red");
    EXPECT_EQ(row.Src2UIMgr->ColorName->Text, "Blue");
    EXPECT_EQ(row.DestUIMgr->ColorName->Text, "Purple");

    scene.Find("MainCanvas/InGameHUD/RulesBtnPanel/Rules")->GetComponent<Button>()->Click();
    EXPECT_TRUE(popup.GetIsActive());
    const SceneNode& shade = *scene.Find("MainCanvas/RulesBackdrop/Shade");
    ASSERT_TRUE(
        game.RunUntil([&popup] { return popup.State == AllRulesUIManager::RulesUIState::Opened; }));
    EXPECT_TRUE(shade.IsActiveInHierarchy());
    game.Swipe(0, 0, {1.0f, 0.0f});
    game.RunUntilRest();
    EXPECT_EQ(game.GetBoard()->GetCurStepCount(), 0);

    scene.Find("MainCanvas/RulesPopup/Close")->GetComponent<Button>()->Click();
    EXPECT_FALSE(popup.GetIsActive());
    EXPECT_FALSE(shade.IsActiveInHierarchy());
    game.Swipe(0, 0, {1.0f, 0.0f});
    // The move is under way while the card is still on its way back.
    EXPECT_EQ(popup.State, AllRulesUIManager::RulesUIState::PopBackInClose);
    EXPECT_FALSE(shade.IsActiveInHierarchy());
    game.RunUntilRest();
    EXPECT_EQ(game.GetBoard()->GetCurStepCount(), 1);
}

} // namespace
} // namespace tintrove

// Progress that cannot be saved, played headless as a player would: the notice
// is said once with the reason, the game goes on, and it is said again only
// after saving has worked in between.
#include "content/SaveErrorNotice.h"

#include "../support/TempFiles.h"
#include "core/GameData.h"
#include "frontends/headless/HeadlessGame.h"
#include "hub/GameState.h"
#include "hub/RefGOManager.h"
#include "platform/scene/Scene.h"
#include "platform/storage/FileSettingsStore.h"
#include "platform/ui/UIElements.h"
#include "settings/SaveErrorUIManager.h"
#include "settings/SettingsManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tintrove {
namespace {

namespace fs = std::filesystem;

class SaveErrorNoticeTest : public ::testing::Test {
protected:
    static bool Shown(const Scene& scene) {
        const SceneNode* notice = scene.Find("MainCanvas/SaveErrorNotice");
        return notice != nullptr && notice->IsActiveInHierarchy();
    }
    static std::string Text(const Scene& scene, const std::string& name) {
        const SceneNode* text = scene.Find("MainCanvas/SaveErrorNotice/" + name);
        return text != nullptr ? text->GetComponent<TextLabel>()->Text : "";
    }
    static std::string Reason(const Scene& scene) { return Text(scene, "Reason"); }

    const testsupport::TempFolder Folder{"notice"};
    const std::string Dir = Folder.Path();
    const GameData Data = LoadGameData(std::string(TINTROVE_SOURCE_DIR) + "/data");
};

TEST_F(SaveErrorNoticeTest, AFolderThatCannotBeWrittenIsSaidOnceWithTheReasonAndPlayGoesOn) {
    // A plain file where the data folder should be: no save can succeed, even as root.
    testsupport::WriteBytes(Dir + "/data", "not a folder");
    FileSettingsStore store(Dir + "/data/settings.txt");
    store.Open();
    HeadlessGame game(store, Data, 60, 1);
    Scene& scene = game.GetScene();
    game.RunSeconds(0.1f);
    EXPECT_TRUE(Shown(scene)) << "not said on the menu";
    const std::string reason = Reason(scene);
    EXPECT_EQ(reason.rfind("settings not saved to " + Dir + "/data/settings.txt: ", 0), 0u)
        << reason;
    EXPECT_NE(reason.find("Not a directory"), std::string::npos) << reason;
    EXPECT_EQ(Text(scene, "Title"), SaveErrorUIManager::NotSavedTitle);
    game.RunSeconds(static_cast<float>(SaveErrorUIManager::NoticeSeconds));
    EXPECT_FALSE(Shown(scene));

    // The first level is won all the same; its failed saves say nothing new.
    game.StartLevel();
    game.Swipe(0, 0, {1.0f, 0.0f});
    bool saidAgain = false;
    EXPECT_TRUE(game.RunUntil([&] {
        saidAgain = saidAgain || Shown(scene);
        return game.GetState() == GameState::LevelComplete;
    }));
    EXPECT_FALSE(saidAgain);
    EXPECT_EQ(store.GetInt("pp_levels_cleared"), 1); // kept in memory
    EXPECT_FALSE(store.LastError().empty());
}

TEST_F(SaveErrorNoticeTest, ItIsSaidAgainAfterSavingHasWorkedInBetween) {
    const std::string folder = Dir + "/data";
    FileSettingsStore store(folder + "/settings.txt");
    store.Open();
    HeadlessGame game(store, Data, 60, 1);
    Scene& scene = game.GetScene();
    SettingsManager& settings = *game.GetRefs().Hub->SettingsMgr;
    game.RunSeconds(0.1f);
    EXPECT_FALSE(Shown(scene));

    // The folder goes away (a card taken out) and comes back, twice.
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        fs::rename(folder, Dir + "/away");
        settings.ToggleVibrate();
        game.RunSeconds(0.1f);
        EXPECT_TRUE(Shown(scene));
        EXPECT_NE(Reason(scene).find("No such file or directory"), std::string::npos)
            << Reason(scene);

        fs::rename(Dir + "/away", folder);
        settings.ToggleVibrate();
        game.RunSeconds(0.1f);
        EXPECT_FALSE(Shown(scene)) << "still said once saving works";
        EXPECT_TRUE(store.LastError().empty()) << store.LastError();
    }
}

} // namespace
} // namespace tintrove

// The settings panel in the game scene: the menu's settings button opens it,
// its slider and toggles store at once, and the next launch shows what was stored.
#include "content/SettingsScreen.h"

#include "content/GameData.h"
#include "content/HeadlessGame.h"
#include "flow/RefGOManager.h"
#include "platform/storage/MemorySettingsStore.h"
#include "settings/SettingsManager.h"

#include <gtest/gtest.h>

namespace tintrove {
namespace {

constexpr const char* OneLevel = "2 1 4278190335 4278190335 4278190335 4278190335 1 0";

TEST(SettingsScreenTest, ChangesAreStoredAndComeBackOnTheNextLaunch) {
    MemorySettingsStore store;
    {
        HeadlessGame game(store, SingleLevelGameData("", "Level.txt", OneLevel), 30, 1);
        game.RunSeconds(0.1f);
        Scene& scene = game.GetScene();
        scene.Find("MainCanvas/MainMenu/SettingsButton")->GetComponent<Button>()->Click();
        SceneNode* panel = scene.Find("MainCanvas/Settings");
        ASSERT_TRUE(panel->IsActiveInHierarchy());
        panel->Find("Card/MusicSlider")->GetComponent<Slider>()->SetValue(0.8f);
        panel->Find("Card/VibrationToggle")->GetComponent<Button>()->Click();
        panel->Find("Card/Close")->GetComponent<Button>()->Click();
        EXPECT_FALSE(panel->IsActiveInHierarchy());
        EXPECT_FLOAT_EQ(store.GetFloat("music_volume", -1.0f), 0.8f);
        EXPECT_EQ(store.GetInt("vibrate", -1), 0);
        EXPECT_FALSE(scene.GetHaptics().IsEnabled());
    }
    HeadlessGame again(store, SingleLevelGameData("", "Level.txt", OneLevel), 30, 1);
    again.RunSeconds(0.1f);
    const SettingsManager& settings = *again.GetRefs().Hub->SettingsMgr;
    EXPECT_FLOAT_EQ(settings.MusicSlider->GetValue(), 0.8f);
    EXPECT_EQ(settings.VibrateToggleBtnImg->Image.Name, "vibration_off");
    EXPECT_FLOAT_EQ(settings.Musics[0]->GetVolume(), 0.8f);
}

} // namespace
} // namespace tintrove

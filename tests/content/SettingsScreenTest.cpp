// The settings panel in the game scene: the menu's settings button opens it,
// its slider and toggles store at once and say their state in words, the next
// launch shows what was stored, the rows stand in one alignment, and while it
// is open the board beneath takes no touch.
#include "content/SettingsScreen.h"

#include "board/RingsGridManager.h"
#include "core/GameData.h"
#include "flow/SettingsStateUIManager.h"
#include "frontends/headless/HeadlessGame.h"
#include "hub/RefGOManager.h"
#include "platform/parts/Camera.h"
#include "platform/parts/ColorSymbols.h"
#include "platform/storage/MemorySettingsStore.h"
#include "platform/ui/UILayout.h"
#include "settings/SettingsManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>

namespace tintrove {
namespace {

// Tests that need the scene build a HeadlessGame on a MemorySettingsStore, find controls by node
// path and compare three places: the words on the panel, the live object the setting drives and
// the key in the store. The store is declared before the game and outlives it, so a second game on
// the same store stands for the next launch. Frames are run between an input and the reading of
// the state labels. The volume wording is checked without a game, through static functions.
constexpr const char* OneLevel = "2 1 4278190335 4278190335 4278190335 4278190335 1 0";

TEST(SettingsScreenTest, ChangesAreStoredAndComeBackOnTheNextLaunch) {
    // Declared outside the block below, so the first game is destroyed at the closing brace while
    // its stored values stay for the second one.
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
        const ColorSymbols& symbols =
            *game.GetRefs().MainCamera->GetNode().GetComponent<ColorSymbols>();
        // Checked before the click to show that an empty store starts with symbols hidden;
        // otherwise the check after the click could pass without the toggle doing anything.
        EXPECT_FALSE(symbols.Shown);
        panel->Find("Card/SymbolsToggle")->GetComponent<Button>()->Click();
        // No frame runs in between, so the click itself has to switch the symbols.
        EXPECT_TRUE(symbols.Shown);
        game.RunSeconds(0.1f);
        // Looks the label up on each call, so asking for the same name again after more frames
        // gives the current text.
        const auto state = [panel](const char* name) {
            return panel->Find(std::string("Card/") + name)->GetComponent<TextLabel>()->Text;
        };
        // The escapes are the two UTF-8 bytes of a middle dot. The space after them also ends the
        // hex escape, which would otherwise take in a following hex digit.
        EXPECT_EQ(state("MusicState"), "On \xC2\xB7 80%");
        EXPECT_EQ(state("VibrationState"), "Off");
        EXPECT_EQ(state("SymbolsState"), "On");
        panel->Find("Card/SoundToggle")->GetComponent<Button>()->Click();
        game.RunSeconds(0.1f);
        EXPECT_EQ(state("SoundState"), "Off");
        panel->Find("Card/SoundToggle")->GetComponent<Button>()->Click();
        panel->Find("Card/Close")->GetComponent<Button>()->Click();
        EXPECT_FALSE(panel->IsActiveInHierarchy());
        // The fallback of -1 lies outside what the settings store, so a key that was never written
        // cannot pass for a stored 0, which is the value expected for vibration.
        EXPECT_FLOAT_EQ(store.GetFloat("music_volume", -1.0f), 0.8f);
        EXPECT_EQ(store.GetInt("vibrate", -1), 0);
        EXPECT_EQ(store.GetInt("symbols", -1), 1);
        EXPECT_FALSE(scene.GetHaptics().IsEnabled());
    }
    // The panel is not opened in this game: slider, images, music volume and symbols must all take
    // their stored values at launch.
    HeadlessGame again(store, SingleLevelGameData("", "Level.txt", OneLevel), 30, 1);
    again.RunSeconds(0.1f);
    const SettingsManager& settings = *again.GetRefs().Hub->SettingsMgr;
    EXPECT_FLOAT_EQ(settings.MusicSlider->GetValue(), 0.8f);
    EXPECT_EQ(settings.VibrateToggleBtnImg->Image.Name, "vibration_off");
    EXPECT_FLOAT_EQ(settings.Musics[0]->GetVolume(), 0.8f);
    EXPECT_EQ(settings.SymbolsToggleBtnImg->Image.Name, "symbols_on");
    EXPECT_TRUE(again.GetRefs().MainCamera->GetNode().GetComponent<ColorSymbols>()->Shown);
}

TEST(SettingsScreenTest, AVolumeAndASwitchSayTheirStateInWords) {
    struct Case {
        float Volume;
        const char* Said;
    };
    // Scaled to percent, 0.001 is 0.1 and would round to 0%, hence the expected floor of 1%. NaN
    // compares false with every number, so a plain "volume <= 0" test would not catch it; it has
    // to read as Off too.
    const Case volumes[] = {{0.0f, "Off"},
                            {0.7f, "On \xC2\xB7 70%"},
                            // A sliver of volume still plays.
                            {0.001f, "On \xC2\xB7 1%"},
                            {1.0f, "On \xC2\xB7 100%"},
                            {std::numeric_limits<float>::quiet_NaN(), "Off"}};
    for (const Case& c : volumes) {
        EXPECT_EQ(SettingsStateUIManager::VolumeState(c.Volume), c.Said) << c.Volume;
    }
    EXPECT_EQ(SettingsStateUIManager::SwitchState(true), "On");
    EXPECT_EQ(SettingsStateUIManager::SwitchState(false), "Off");
}

// Every row's toggle stands in one column and its name starts at one edge, on
// a portrait screen and in each column of a landscape one.
TEST(SettingsScreenTest, TheRowsStandInOneAlignment) {
    MemorySettingsStore store;
    HeadlessGame game(store, SingleLevelGameData("", "Level.txt", OneLevel), 30, 1);
    // Both passes use one game, so each must close the panel at its end for the menu button to be
    // tapped again in the next.
    for (const bool landscape : {false, true}) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        game.GetScene().GetScreen().Resize(landscape ? 1280 : 720, landscape ? 720 : 1280);
        game.RunSeconds(0.1f);
        ASSERT_TRUE(game.Tap("MainCanvas/MainMenu/SettingsButton"));
        const SceneNode& card = *game.GetScene().Find("MainCanvas/Settings/Card");
        const auto left = [&card](const std::string& name) {
            return UILayout::GetScreenRect(*card.Find(name))->Min.x;
        };
        // Music and Sound share a column; so do Vibration and Symbols.
        for (const auto& [first, second] :
             {std::pair{"Music", "Sound"}, std::pair{"Vibration", "Symbols"},
              std::pair{"Music", "Vibration"}}) {
            // Portrait has one column, and the three pairs link all four rows through Music and
            // Vibration. Landscape puts Vibration and Symbols in a second column, so comparing
            // Music with Vibration would fail there by design.
            if (landscape && std::string(second) == "Vibration") {
                continue;
            }
            for (const char* part : {"Toggle", "Label", "State"}) {
                EXPECT_NEAR(left(std::string(first) + part), left(std::string(second) + part), 0.5f)
                    << first << " and " << second << " " << part;
            }
        }
        ASSERT_TRUE(game.Tap("MainCanvas/Settings/Card/Close"));
    }
}

// Nine reds: any drag over the board moves a stack.
constexpr const char* NineReds = "3 3 4278190335 4278190335 4278190335 4278190335 4278190335 "
                                 "4278190335 4278190335 4278190335 4278190335 4278190335 "
                                 "4278190335 4278190335 4278190335 4278190335 4278190335 "
                                 "4278190335 4278190335 4278190335 1 0";

TEST(SettingsScreenTest, ADragOnTheOpenSettingsMovesTheSliderAndNoRing) {
    MemorySettingsStore store;
    HeadlessGame game(store, SingleLevelGameData("", "Level.txt", NineReds), 60, 1);
    game.StartLevel();
    ASSERT_TRUE(game.Tap("MainCanvas/InGameHUD/SettingsButton"));
    SceneNode* panel = game.GetScene().Find("MainCanvas/Settings");
    ASSERT_TRUE(panel->IsActiveInHierarchy());
    const SceneNode& slider = *panel->Find("Card/SoundSlider");
    const Vec2 middle = *game.ScreenPointOf(slider);
    // The drag runs 250 pixels to the right, from 150 left of the slider's middle to 100 right of
    // it. It stops short of the slider's end, which is why the value is expected strictly between
    // 0 and 1.
    const Vec2 from = middle - Vec2{150.0f, 0.0f};
    const Vec2 to = middle + Vec2{100.0f, 0.0f};

    game.Drag(from, to, 4);
    // Waiting for rest gives a swipe that leaked through to the board time to finish and be
    // counted before the step count is read.
    EXPECT_TRUE(game.RunUntilRest());
    const float dragged = store.GetFloat("sfx_volume", -1.0f);
    EXPECT_GT(dragged, 0.0f);
    EXPECT_LT(dragged, 1.0f);
    // Zero means something only together with the second drag below, which shows that the same two
    // points do move a stack once the panel is closed.
    EXPECT_EQ(game.GetBoard()->GetCurStepCount(), 0);

    // Closed, the same drag is a swipe on the board again.
    ASSERT_TRUE(game.Tap("MainCanvas/Settings/Card/Close"));
    ASSERT_FALSE(panel->IsActiveInHierarchy());
    game.Drag(from, to, 4);
    EXPECT_TRUE(game.RunUntilRest());
    EXPECT_EQ(game.GetBoard()->GetCurStepCount(), 1);
    // The closed slider must not follow the second drag, so the stored volume is still the one
    // from the first.
    EXPECT_FLOAT_EQ(store.GetFloat("sfx_volume", -1.0f), dragged);
}

} // namespace
} // namespace tintrove

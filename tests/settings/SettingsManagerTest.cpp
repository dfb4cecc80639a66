// Applying the settings: the sound button's four levels and the master volume,
// the vibration switch with its confirmation pulse, and the music mute around
// an advertisement, which never touches the stored settings.
#include "settings/SettingsManager.h"

#include "platform/scene/Scene.h"
#include "platform/storage/MemorySettingsStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tintrove {
namespace {

class SettingsManagerTest : public ::testing::Test {
protected:
    MemorySettingsStore Store;
    Scene TestScene{Store};
    SettingsManager* Settings = nullptr;
    AudioSource* Music = nullptr;

    void SetUp() override {
        TestScene.Build([&](Scene& s) {
            SceneNode& node = s.CreateNode("Settings");
            Settings = &node.AddComponent<SettingsManager>();
            Music = &node.AddComponent<AudioSource>();
            Settings->Musics.emplace_back(Music);
            Settings->SFXToggleBtnImg = &node.AddComponent<UIImage>();
            Settings->VibrateToggleBtnImg = &node.AddComponent<UIImage>();
            for (size_t i = 0; i < Settings->SFXSprites.size(); ++i) {
                Settings->SFXSprites[i].Name = "sfx" + std::to_string(i);
            }
            Settings->VibrateSprites = {Sprite{"vibrate-off", "", nullptr},
                                        Sprite{"vibrate-on", "", nullptr}};
        });
    }
};

TEST_F(SettingsManagerTest, SoundButtonShowsTheVolumeLevel) {
    const std::vector<std::pair<float, std::string>> cases = {{0.0f, "sfx0"},  {0.32f, "sfx1"},
                                                              {0.33f, "sfx2"}, {0.65f, "sfx2"},
                                                              {0.66f, "sfx3"}, {1.0f, "sfx3"}};
    for (const auto& [volume, sprite] : cases) {
        SCOPED_TRACE(volume);
        Settings->SFXVolume = volume;
        Settings->ApplySFXVolume();
        EXPECT_EQ(Settings->SFXToggleBtnImg->Image.Name, sprite);
        EXPECT_FLOAT_EQ(TestScene.GetAudio().GetMasterVolume(), volume);
    }
}

TEST_F(SettingsManagerTest, VibrationSwitchesTheServiceAndConfirmsOnlyOutsideStartUp) {
    Haptics& haptics = TestScene.GetHaptics();
    Settings->Vibrate = false;
    Settings->ApplyVibrate(false);
    EXPECT_FALSE(haptics.IsEnabled());
    EXPECT_EQ(Settings->VibrateToggleBtnImg->Image.Name, "vibrate-off");

    Settings->Vibrate = true;
    Settings->ApplyVibrate(true);
    EXPECT_TRUE(haptics.IsEnabled());
    EXPECT_TRUE(haptics.GetPlayed().empty());
    Settings->ApplyVibrate(false);
    EXPECT_EQ(haptics.GetPlayed(), std::vector<HapticKind>{HapticKind::ImpactHeavy});
    EXPECT_EQ(Settings->VibrateToggleBtnImg->Image.Name, "vibrate-on");
}

TEST_F(SettingsManagerTest, AnAdvertisementMutesTheMusicAndTheSettingComesBack) {
    Settings->MusicVolume = 0.5f;
    Settings->ApplyMusicVolume();
    Store.SetFloat("music_volume", 0.5f);

    Settings->PrepareForADs();
    EXPECT_FLOAT_EQ(Music->GetVolume(), 0.0f);
    Settings->ResumeFromADs();
    EXPECT_FLOAT_EQ(Music->GetVolume(), 0.5f);
    EXPECT_TRUE(TestScene.GetHaptics().GetPlayed().empty());

    Settings->MuteMusicVolume();
    EXPECT_FLOAT_EQ(Music->GetVolume(), 0.0f);
    Settings->ApplyMusicVolume();
    EXPECT_FLOAT_EQ(Music->GetVolume(), 0.5f);
    EXPECT_FLOAT_EQ(Settings->MusicVolume, 0.5f);
    EXPECT_FLOAT_EQ(Store.GetFloat("music_volume", -1.0f), 0.5f);
}

} // namespace
} // namespace tintrove

// Applying the settings: the sound button's four levels and the master volume,
// the vibration switch with its confirmation pulse, the colour symbols shown
// or hidden, and the music mute around an advertisement, which never touches
// the stored settings. Loading them: defaults stored on first start, damaged
// values clamped or replaced; the toggles and sliders store every change.
#include "settings/SettingsManager.h"

#include "platform/scene/Scene.h"
#include "platform/storage/MemorySettingsStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace tintrove {
namespace {

// Builds one scene on an in-memory store, with a settings component wired to images, sliders, a
// music source and the symbols view. Some tests call Start, whose single frame loads the store's
// values, and then press toggles or move sliders; what they want loaded must be stored before
// that. Others skip Start, set the public fields and call the Apply methods directly, so no load
// interferes. Cases that each need different stored values make their own store and scene inside
// the loop. Results are read back from the store, the widgets, the audio source and the haptics'
// record of pulses.
class SettingsManagerTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so the store must stay above the
    // scene that is constructed from it.
    MemorySettingsStore Store;
    Scene TestScene{Store};
    // Filled in by SetUp and owned by neither the fixture nor the tests: they point at components
    // added to the scene's nodes.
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
            // The name carries the index, sfx0 upwards, so a test can tell from the image's name
            // which level the button shows.
            for (size_t i = 0; i < Settings->SFXSprites.size(); ++i) {
                Settings->SFXSprites[i].Name = "sfx" + std::to_string(i);
            }
            Settings->VibrateSprites = {Sprite{"vibrate-off", "", nullptr},
                                        Sprite{"vibrate-on", "", nullptr}};
            Settings->MusicToggleBtnImg = &node.AddComponent<UIImage>();
            Settings->MusicSprites = {Sprite{"music-off", "", nullptr},
                                      Sprite{"music-on", "", nullptr}};
            Settings->MusicSlider = &node.CreateChild("MusicSlider").AddComponent<Slider>();
            Settings->SFXSlider = &node.CreateChild("SFXSlider").AddComponent<Slider>();
            AddSymbolsSetting(*Settings, node);
        });
    }

    // Static, so that tests building a scene of their own can wire the same symbols parts. Call it
    // inside Build, before the first frame, because start-up already applies the setting to the
    // view and the button.
    static void AddSymbolsSetting(SettingsManager& settings, SceneNode& node) {
        settings.SymbolsView = &node.AddComponent<ColorSymbols>();
        settings.SymbolsToggleBtnImg = &node.CreateChild("SymbolsToggle").AddComponent<UIImage>();
        settings.SymbolsSprites = {Sprite{"symbols-off", "", nullptr},
                                   Sprite{"symbols-on", "", nullptr}};
    }

    // Runs the start-up, which loads what the store holds now.
    void Start() { TestScene.RunFrame(0.02f); }
};

TEST_F(SettingsManagerTest, FirstStartStoresTheDefaultVolumesAndNothingForVibration) {
    Start();
    // The fallback of -1 lies outside the range of 0 to 1, so a key that was never stored cannot
    // pass for a default.
    EXPECT_FLOAT_EQ(Store.GetFloat("music_volume", -1.0f), 0.3f);
    EXPECT_FLOAT_EQ(Store.GetFloat("sfx_volume", -1.0f), 1.0f);
    EXPECT_FALSE(Store.HasKey("vibrate"));
    EXPECT_TRUE(Settings->Vibrate);
    // The sound volume is applied as the scene's master volume, so the music source has to ignore
    // that to keep its own level of 0.3.
    EXPECT_TRUE(Music->IgnoreListenerVolume);
    EXPECT_FLOAT_EQ(Music->GetVolume(), 0.3f);
    EXPECT_FLOAT_EQ(Settings->MusicSlider->GetValue(), 0.3f);
    EXPECT_FLOAT_EQ(TestScene.GetAudio().GetMasterVolume(), 1.0f);
    // Vibration is on after this start, yet loading it must not give the confirmation pulse.
    EXPECT_TRUE(TestScene.GetHaptics().GetPlayed().empty());
}

TEST_F(SettingsManagerTest, StoredValuesLoadClampedAndDamagedOnesFallBack) {
    struct Case {
        float Stored;
        float Loaded;
        bool Restored; // the default is written back
    };
    // Finite values are clamped in memory only: 1.7 loads as 1.0 while the store keeps 1.7. NaN
    // and infinity count as damaged, so infinity becomes the default and is not clamped to 1.
    const std::vector<Case> cases = {{1.7f, 1.0f, false},
                                     {-0.2f, 0.0f, false},
                                     {0.45f, 0.45f, false},
                                     {std::nanf(""), 0.3f, true},
                                     {INFINITY, 0.3f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Stored);
        MemorySettingsStore store;
        store.SetFloat("music_volume", c.Stored);
        store.SetFloat("sfx_volume", c.Stored);
        // Any number but zero reads as on, and 7 is not reported as damage: the error count below
        // covers the two volumes alone.
        store.SetInt("vibrate", 7);
        Scene scene(store);
        SettingsManager* settings = nullptr;
        // This manager has no images, sliders or music attached, so the case also requires loading
        // to work without them.
        scene.Build(
            [&](Scene& s) { settings = &s.CreateNode("S").AddComponent<SettingsManager>(); });
        scene.RunFrame(0.02f);
        EXPECT_FLOAT_EQ(settings->MusicVolume, c.Loaded);
        // Both keys hold the same stored value, but their defaults differ: 0.3 for music and 1.0
        // for sound.
        EXPECT_FLOAT_EQ(settings->SFXVolume, c.Restored ? 1.0f : c.Loaded);
        EXPECT_TRUE(settings->Vibrate);
        if (c.Restored) {
            EXPECT_FLOAT_EQ(store.GetFloat("music_volume", -1.0f), 0.3f);
            EXPECT_EQ(scene.GetLog().ErrorCount(), 2u);
        } else {
            EXPECT_EQ(store.GetFloat("music_volume", -1.0f), c.Stored); // never rewritten
        }
    }
}

TEST_F(SettingsManagerTest, MusicToggleRemembersTheVolumeAndTheStoreFollows) {
    // Stored before Start, which is what loads it. The first toggle then goes from 0.5 to 0 and
    // the second has to find 0.5 again.
    Store.SetFloat("music_volume", 0.5f);
    Start();
    Settings->ToggleMusic();
    EXPECT_FLOAT_EQ(Store.GetFloat("music_volume", -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Music->GetVolume(), 0.0f);
    EXPECT_FLOAT_EQ(Settings->MusicSlider->GetValue(), 0.0f);
    EXPECT_EQ(Settings->MusicToggleBtnImg->Image.Name, "music-off");
    Settings->ToggleMusic();
    EXPECT_FLOAT_EQ(Store.GetFloat("music_volume", -1.0f), 0.5f);
    EXPECT_FLOAT_EQ(Music->GetVolume(), 0.5f);
    EXPECT_EQ(Settings->MusicToggleBtnImg->Image.Name, "music-on");
}

TEST_F(SettingsManagerTest, SliderAtZeroThenToggleRestoresTheLastToggledVolume) {
    Start();
    Settings->SFXSlider->SetValue(0.2f);
    // The fixture connects no change callback, so the test calls the handler itself after moving
    // the slider.
    Settings->OnSFXSliderChanged();
    EXPECT_FLOAT_EQ(Store.GetFloat("sfx_volume", -1.0f), 0.2f);
    Settings->MusicSlider->SetValue(0.0f);
    Settings->OnMusicSliderChanged();
    EXPECT_EQ(Settings->MusicToggleBtnImg->Image.Name, "music-off");
    // Dragging to zero does not count as remembering, so the toggle falls back to full volume and
    // not to the 0.3 that played before.
    Settings->ToggleMusic(); // no toggle remembered a volume yet
    EXPECT_FLOAT_EQ(Settings->MusicVolume, 1.0f);
    EXPECT_FLOAT_EQ(Settings->MusicSlider->GetValue(), 1.0f);
    // Here the first toggle starts from 0.2, remembers it and mutes; the second brings 0.2 back.
    Settings->ToggleSFX();
    Settings->ToggleSFX();
    EXPECT_FLOAT_EQ(Settings->SFXVolume, 0.2f);
    EXPECT_FLOAT_EQ(Store.GetFloat("sfx_volume", -1.0f), 0.2f);
}

TEST_F(SettingsManagerTest, VibrationToggleStoresAndPulsesOnlyWhenSwitchedOn) {
    Start();
    // Vibration starts on, so the first toggle switches it off.
    Settings->ToggleVibrate();
    EXPECT_EQ(Store.GetInt("vibrate", -1), 0);
    EXPECT_FALSE(TestScene.GetHaptics().IsEnabled());
    EXPECT_TRUE(TestScene.GetHaptics().GetPlayed().empty());
    Settings->ToggleVibrate();
    EXPECT_EQ(Store.GetInt("vibrate", -1), 1);
    // Comparing the whole list also fails if a second pulse was played.
    EXPECT_EQ(TestScene.GetHaptics().GetPlayed(), std::vector<HapticKind>{HapticKind::ImpactHeavy});
}

TEST_F(SettingsManagerTest, SymbolsAreOffUntilStoredOnAndAnyStoredValueButZeroIsOn) {
    struct Case {
        const char* Name;
        std::optional<int32_t> Stored;
        bool Shown;
    };
    const Case cases[] = {
        {"never stored", std::nullopt, false}, {"stored off", 0, false},
        {"stored on", 1, true},                {"any other number", 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        MemorySettingsStore store;
        // An empty optional leaves the key absent, which is a different case from a stored 0.
        if (c.Stored) {
            store.SetInt("symbols", *c.Stored);
        }
        Scene scene{store};
        SettingsManager* settings = nullptr;
        scene.Build([&](Scene& s) {
            SceneNode& node = s.CreateNode("Settings");
            settings = &node.AddComponent<SettingsManager>();
            AddSymbolsSetting(*settings, node);
        });
        scene.RunFrame(0.02f);
        EXPECT_EQ(settings->Symbols, c.Shown);
        EXPECT_EQ(settings->SymbolsView->Shown, c.Shown);
        EXPECT_EQ(settings->SymbolsToggleBtnImg->Image.Name, c.Shown ? "symbols-on" : "symbols-off");
        // Reading the setting stores nothing.
        EXPECT_EQ(store.HasKey("symbols"), c.Stored.has_value());
    }
}

TEST_F(SettingsManagerTest, SymbolsToggleStoresTheChoiceAndTheNextStartRestoresIt) {
    Start();
    Settings->ToggleSymbols();
    EXPECT_TRUE(Settings->SymbolsView->Shown);
    EXPECT_EQ(Settings->SymbolsToggleBtnImg->Image.Name, "symbols-on");
    EXPECT_EQ(Store.GetInt("symbols", -1), 1);

    // The next run on the same store starts with the symbols shown.
    Scene next{Store};
    ColorSymbols* view = nullptr;
    next.Build([&](Scene& s) {
        SceneNode& node = s.CreateNode("Settings");
        SettingsManager& settings = node.AddComponent<SettingsManager>();
        AddSymbolsSetting(settings, node);
        // The settings reference ends with the lambda, so the view is kept in an outer pointer for
        // the check after the frame.
        view = settings.SymbolsView.Get();
    });
    next.RunFrame(0.02f);
    EXPECT_TRUE(view->Shown);

    // Back on the first scene, whose own state is still on, so this toggle switches off and stores
    // 0.
    Settings->ToggleSymbols();
    EXPECT_FALSE(Settings->SymbolsView->Shown);
    EXPECT_EQ(Store.GetInt("symbols", -1), 0);
    // Symbols have no say over vibration.
    EXPECT_TRUE(TestScene.GetHaptics().GetPlayed().empty());
}

TEST_F(SettingsManagerTest, SoundButtonShowsTheVolumeLevel) {
    // The values sit on both sides of the borders: 0.32 is still the first level and 0.33 the
    // second, 0.65 the second and 0.66 the third. Only sfx0 stands for silence.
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
    // The argument says whether this is start-up. False allows a pulse, but none may come while
    // vibration is off; the empty list checked further down covers this call too.
    Settings->ApplyVibrate(false);
    EXPECT_FALSE(haptics.IsEnabled());
    EXPECT_EQ(Settings->VibrateToggleBtnImg->Image.Name, "vibrate-off");

    Settings->Vibrate = true;
    Settings->ApplyVibrate(true);
    EXPECT_TRUE(haptics.IsEnabled());
    EXPECT_TRUE(haptics.GetPlayed().empty());
    // Nothing has changed since the last call except the argument, so the pulse depends on that
    // and not on a change of state.
    Settings->ApplyVibrate(false);
    EXPECT_EQ(haptics.GetPlayed(), std::vector<HapticKind>{HapticKind::ImpactHeavy});
    EXPECT_EQ(Settings->VibrateToggleBtnImg->Image.Name, "vibrate-on");
}

TEST_F(SettingsManagerTest, AnAdvertisementMutesTheMusicAndTheSettingComesBack) {
    Settings->MusicVolume = 0.5f;
    Settings->ApplyMusicVolume();
    // Start never runs here, so the test stores the value by hand; the last line checks that
    // muting left it alone.
    Store.SetFloat("music_volume", 0.5f);

    Settings->PrepareForADs();
    EXPECT_FLOAT_EQ(Music->GetVolume(), 0.0f);
    Settings->ResumeFromADs();
    EXPECT_FLOAT_EQ(Music->GetVolume(), 0.5f);
    EXPECT_TRUE(TestScene.GetHaptics().GetPlayed().empty());

    // Muting silences the source but keeps MusicVolume at 0.5, which is what ApplyMusicVolume then
    // restores.
    Settings->MuteMusicVolume();
    EXPECT_FLOAT_EQ(Music->GetVolume(), 0.0f);
    Settings->ApplyMusicVolume();
    EXPECT_FLOAT_EQ(Music->GetVolume(), 0.5f);
    EXPECT_FLOAT_EQ(Settings->MusicVolume, 0.5f);
    EXPECT_FLOAT_EQ(Store.GetFloat("music_volume", -1.0f), 0.5f);
}

} // namespace
} // namespace tintrove

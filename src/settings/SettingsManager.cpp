// Applying the player's sound, vibration and symbol settings, and the music
// mute around advertisements. Music ignores the master volume, which belongs to the
// sound effects.
#include "settings/SettingsManager.h"

#include "core/StoredSetting.h"
#include "platform/scene/Scene.h"
#include "platform/storage/SettingsStore.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tintrove {

namespace {

void SetMusicSourcesVolume(const std::vector<Ref<AudioSource>>& musics, float volume) {
    for (const Ref<AudioSource>& music : musics) {
        if (music) {
            music->SetVolume(volume);
        }
    }
}

void ShowSprite(const Ref<UIImage>& image, const Sprite& sprite) {
    if (image) {
        image->Image = sprite;
    }
}

} // namespace

// Music ignores the master volume: the master volume is the sound-effects
// setting. A stored volume out of range loads clamped; one that is not a number
// at all counts as never stored.
void SettingsManager::OnStarted() {
    for (const Ref<AudioSource>& music : Musics) {
        if (music) {
            music->IgnoreListenerVolume = true;
        }
    }
    MusicVolume = LoadVolume(MusicVolumeKey, DefaultMusicVolume);
    if (Slider* slider = MusicSlider.Get()) {
        slider->SetValueWithoutNotify(MusicVolume);
    }
    SFXVolume = LoadVolume(SFXVolumeKey, DefaultSFXVolume);
    if (Slider* slider = SFXSlider.Get()) {
        slider->SetValueWithoutNotify(SFXVolume);
    }
    const std::string vibrateKey(VibrateKey);
    SettingsStore& store = GetScene().GetSettings();
    // A value of the wrong kind reads as the default, which is on.
    Vibrate = !store.HasKey(vibrateKey) || store.GetInt(vibrateKey, 1) != 0;
    // Any stored value but 0 reads as on, as vibration's does; absent is off.
    Symbols = store.GetInt(std::string(SymbolsKey), 0) != 0;
    ApplyMusicVolume();
    ApplySFXVolume();
    ApplyVibrate(true);
    ApplySymbols();
}

float SettingsManager::LoadVolume(std::string_view key, float defaultValue) {
    SettingsStore& store = GetScene().GetSettings();
    const std::string name(key);
    if (store.HasKey(name)) {
        const float stored = store.GetFloat(name, defaultValue);
        if (std::isfinite(stored)) {
            return std::clamp(stored, 0.0f, 1.0f);
        }
        GetScene().GetLog().Error("Stored " + name + " is not a number; using " +
                                  std::to_string(defaultValue));
    }
    StoreFloat(key, defaultValue);
    return defaultValue;
}

void SettingsManager::StoreFloat(std::string_view key, float value) {
    StoredSetting::SetFloat(GetScene(), std::string(key), value, key);
}

void SettingsManager::ToggleMusic() {
    if (MusicVolume <= 0.0f) {
        MusicVolume = ToggledMusicVolume;
    } else {
        ToggledMusicVolume = MusicVolume;
        MusicVolume = 0.0f;
    }
    if (Slider* slider = MusicSlider.Get()) {
        slider->SetValueWithoutNotify(MusicVolume);
    }
    StoreFloat(MusicVolumeKey, MusicVolume);
    ApplyMusicVolume();
}

void SettingsManager::ToggleSFX() {
    if (SFXVolume <= 0.0f) {
        SFXVolume = ToggledSFXVolume;
    } else {
        ToggledSFXVolume = SFXVolume;
        SFXVolume = 0.0f;
    }
    if (Slider* slider = SFXSlider.Get()) {
        slider->SetValueWithoutNotify(SFXVolume);
    }
    StoreFloat(SFXVolumeKey, SFXVolume);
    ApplySFXVolume();
}

void SettingsManager::ToggleVibrate() {
    Vibrate = !Vibrate;
    StoredSetting::SetInt(GetScene(), std::string(VibrateKey), Vibrate ? 1 : 0, VibrateKey);
    ApplyVibrate(false);
}

void SettingsManager::ToggleSymbols() {
    SetSymbols(!Symbols);
}

void SettingsManager::SetSymbols(bool on) {
    Symbols = on;
    StoredSetting::SetInt(GetScene(), std::string(SymbolsKey), Symbols ? 1 : 0, SymbolsKey);
    ApplySymbols();
}

// The value a toggle restores stays what the last toggle remembered.
void SettingsManager::OnMusicSliderChanged() {
    const Slider* slider = MusicSlider.Get();
    if (slider == nullptr) {
        return;
    }
    MusicVolume = slider->GetValue();
    StoreFloat(MusicVolumeKey, MusicVolume);
    ApplyMusicVolume();
}

void SettingsManager::OnSFXSliderChanged() {
    const Slider* slider = SFXSlider.Get();
    if (slider == nullptr) {
        return;
    }
    SFXVolume = slider->GetValue();
    StoreFloat(SFXVolumeKey, SFXVolume);
    ApplySFXVolume();
}

void SettingsManager::ApplyMusicVolume() {
    ShowSprite(MusicToggleBtnImg, MusicSprites[MusicVolume <= 0.0f ? 0 : 1]);
    SetMusicSourcesVolume(Musics, MusicVolume);
}

void SettingsManager::ApplySFXVolume() {
    size_t sprite = 3;
    if (SFXVolume <= 0.0f) {
        sprite = 0;
    } else if (SFXVolume < 0.33f) {
        sprite = 1;
    } else if (SFXVolume < 0.66f) {
        sprite = 2;
    }
    ShowSprite(SFXToggleBtnImg, SFXSprites[sprite]);
    GetScene().GetAudio().SetMasterVolume(SFXVolume);
}

void SettingsManager::ApplyVibrate(bool isStartUp) {
    Haptics& haptics = GetScene().GetHaptics();
    haptics.SetEnabled(Vibrate);
    const size_t sprite = Vibrate ? 1 : 0;
    ShowSprite(VibrateToggleBtnImg, VibrateSprites[sprite]);
    ShowSprite(VibrateToggle2BtnImg, Vibrate2Sprites[sprite]);
    // Switching vibration on confirms itself with one pulse.
    if (Vibrate && !isStartUp) {
        haptics.Trigger(HapticKind::ImpactHeavy);
    }
}

void SettingsManager::ApplySymbols() {
    ShowSprite(SymbolsToggleBtnImg, SymbolsSprites[Symbols ? 1 : 0]);
    if (ColorSymbols* symbols = SymbolsView.Get()) {
        symbols->Shown = Symbols;
    }
}

void SettingsManager::MuteMusicVolume() {
    SetMusicSourcesVolume(Musics, 0.0f);
}

void SettingsManager::PrepareForADs() {
    SetMusicSourcesVolume(Musics, 0.0f);
}

void SettingsManager::ResumeFromADs() {
    ApplyMusicVolume();
    ApplyVibrate(true);
}

} // namespace tintrove

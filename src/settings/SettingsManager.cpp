// Applying the player's sound and vibration settings, and the music mute
// around advertisements. Music ignores the master volume, which belongs to the
// sound effects.
#include "settings/SettingsManager.h"

#include "platform/scene/Scene.h"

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

// Loading the stored settings, the toggles and the sliders belong to the
// settings screen, which the game does not show yet; until then the settings
// keep their defaults and only the advertisement mute acts on them.
void SettingsManager::ToggleMusic() {}
void SettingsManager::ToggleSFX() {}
void SettingsManager::ToggleVibrate() {}
void SettingsManager::OnMusicSliderChanged() {}
void SettingsManager::OnSFXSliderChanged() {}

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

// The player's music, sound-effect, vibration and symbol settings: loaded from
// the stored settings at start, applied to the music sources, the master
// volume, the haptics service and the colour symbols, stored at every change,
// and the music muted around advertisements. The settings screen's toggles and
// sliders drive it.
#pragma once

#include "platform/assets/Sprite.h"
#include "platform/base/Object.h"
#include "platform/parts/AudioSource.h"
#include "platform/parts/ColorSymbols.h"
#include "platform/scene/Component.h"
#include "platform/ui/UIElements.h"

#include <array>
#include <string_view>
#include <vector>

namespace tintrove {

class SettingsManager : public Component {
public:
    // Scene values; every control may be absent.
    std::vector<Ref<AudioSource>> Musics;
    Ref<Slider> MusicSlider;
    Ref<Slider> SFXSlider;
    Ref<UIImage> MusicToggleBtnImg;
    Ref<UIImage> SFXToggleBtnImg;
    Ref<UIImage> VibrateToggleBtnImg;
    Ref<UIImage> VibrateToggle2BtnImg;
    Ref<UIImage> SymbolsToggleBtnImg;
    // The colour symbols the setting shows or hides.
    Ref<ColorSymbols> SymbolsView;
    // [0] off, [1] on.
    std::array<Sprite, 2> MusicSprites;
    // [0] off, [1] low, [2] medium, [3] high.
    std::array<Sprite, 4> SFXSprites;
    std::array<Sprite, 2> VibrateSprites;
    std::array<Sprite, 2> Vibrate2Sprites;
    std::array<Sprite, 2> SymbolsSprites;
    static constexpr std::string_view MusicVolumeKey = "music_volume";
    static constexpr std::string_view SFXVolumeKey = "sfx_volume";
    static constexpr std::string_view VibrateKey = "vibrate";
    static constexpr std::string_view SymbolsKey = "symbols";
    static constexpr float DefaultMusicVolume = 0.3f;
    static constexpr float DefaultSFXVolume = 1.0f;
    float ToggledMusicVolume = 1.0f;
    float MusicVolume = 1.0f;
    float ToggledSFXVolume = 1.0f;
    float SFXVolume = 1.0f;
    bool Vibrate = true;
    // Off until the player asks for it.
    bool Symbols = false;

    void ToggleMusic();
    void ToggleSFX();
    void ToggleVibrate();
    void ToggleSymbols();
    // Symbols on or off as the player chose, stored and shown.
    void SetSymbols(bool on);
    void OnMusicSliderChanged();
    void OnSFXSliderChanged();
    void ApplyMusicVolume();
    void ApplySFXVolume();
    void ApplyVibrate(bool isStartUp);
    void ApplySymbols();
    void MuteMusicVolume();
    void PrepareForADs();
    void ResumeFromADs();

protected:
    void OnStarted() override;

private:
    // The stored volume clamped to 0 to 1, or the default, stored at once.
    float LoadVolume(std::string_view key, float defaultValue);
    void StoreFloat(std::string_view key, float value);
};

} // namespace tintrove

// The game's built-in UI and board sprites (tiles, buttons, cards, icons, stars,
// coins), painted in code from smooth shapes so that no image file ships. Most
// are white with coverage, so one image serves every colour the UI tints it.
#pragma once

#include "platform/assets/Sprite.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace tintrove {

namespace SpriteNames {
inline constexpr const char* Tile = "tile_rounded";
inline constexpr const char* TileOutline = "tile_outline";
inline constexpr const char* ButtonRound = "button_round";
inline constexpr const char* Panel = "panel_round";
inline constexpr const char* PopupCard = "popup_card";
inline constexpr const char* Hand = "hand_swipe";
inline constexpr const char* Gear = "settings_gear";
inline constexpr const char* Star = "star";
inline constexpr const char* Check = "check_mark";
inline constexpr const char* Coin = "coin";
inline constexpr const char* BarFill = "bar_fill";
inline constexpr const char* RingSwatch = "ring_swatch";
inline constexpr const char* SliderTrack = "slider_track";
inline constexpr const char* SliderHandle = "slider_handle";
inline constexpr const char* MusicOn = "music_on";
inline constexpr const char* MusicOff = "music_off";
inline constexpr const char* SoundOff = "sound_off";
inline constexpr const char* SoundLow = "sound_low";
inline constexpr const char* SoundMedium = "sound_medium";
inline constexpr const char* SoundHigh = "sound_high";
inline constexpr const char* VibrationOn = "vibration_on";
inline constexpr const char* VibrationOff = "vibration_off";
inline constexpr const char* SymbolsOn = "symbols_on";
inline constexpr const char* SymbolsOff = "symbols_off";
} // namespace SpriteNames

// Every built-in sprite by name, with its image and nine-slice border.
const std::map<std::string, Sprite, std::less<>>& GameSprites();
// The built-in sprite of that name; an unknown name gives a sprite with no
// image, which shows as a plain rectangle.
Sprite GameSprite(std::string_view name);

} // namespace tintrove

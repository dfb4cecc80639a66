// Builds the settings card in one alignment: every row has its toggle in one
// column, its name and its state in words beside it, and the volumes a slider
// on the right; each toggle and slider is wired to the settings manager.
#include "content/SettingsScreen.h"

#include "content/GameSprites.h"
#include "content/ScreenParts.h"
#include "flow/SettingsStateUIManager.h"
#include "platform/scene/SceneNode.h"
#include "platform/ui/OrientedRect.h"
#include "platform/ui/UIElements.h"
#include "platform/ui/UIRect.h"
#include "settings/SettingsManager.h"

#include <functional>
#include <string>

namespace tintrove {

namespace {

// Runs `action` on the settings while they exist.
std::function<void()> OnSettings(SettingsManager& settings, void (SettingsManager::*action)()) {
    // The callback outlives this function, so it keeps a Ref instead of the bare reference. Once
    // the settings are gone Get returns null and the click or slider move does nothing.
    Ref<SettingsManager> target = &settings;
    return [target, action] {
        if (SettingsManager* alive = target.Get()) {
            (alive->*action)();
        }
    };
}

// A white icon on a round button's face; clicks on it reach the button.
UIImage& AddIcon(Button& button, float size, const std::string& sprite) {
    UIImage& icon = ScreenParts::Image(button.GetNode(), "Icon", {0.5f, 0.5f}, {0.0f, 0.0f},
                                       {size, size}, sprite);
    icon.RaycastTarget = false;
    return icon;
}

// The card's rows: each has its toggle in one column, its name beside it and,
// for the volumes, a slider on the right. A portrait card stacks the four
// rows; a landscape one sets them out in two columns of two.
constexpr Vec2 PortraitCard{920.0f, 1240.0f};
constexpr Vec2 LandscapeCard{1760.0f, 860.0f};
constexpr float PortraitRowsY[] = {330.0f, 130.0f, -70.0f, -270.0f};
constexpr Vec2 LandscapeRows[] = {
    {-430.0f, 130.0f}, {-430.0f, -110.0f}, {430.0f, 130.0f}, {430.0f, -110.0f}};
constexpr float ToggleX = -345.0f;
constexpr float NameX = -90.0f;
constexpr float NameWidth = 300.0f;
constexpr float SliderX = 200.0f;
constexpr Vec2 SliderSize{360.0f, 140.0f};
constexpr ColorRGBA StateColor{0.42f, 0.4f, 0.47f, 1.0f};

// Places `node` at `offset` from the middle of row `row`, in both layouts.
SceneNode& PlaceInRow(SceneNode& node, int row, Vec2 offset, Vec2 size) {
    UIRect& rect = *node.GetComponent<UIRect>();
    rect.AnchoredPosition = {offset.x, PortraitRowsY[row] + offset.y};
    rect.SizeDelta = size;
    return ScreenParts::Landscape(node, {0.5f, 0.5f}, LandscapeRows[row] + offset, size);
}

// A round toggle whose icon the settings switch between their sprites.
UIImage& AddToggle(SceneNode& parent, const char* name, int row, std::function<void()> onClick) {
    Button& toggle = ScreenParts::PlainButton(parent, name, {0.5f, 0.5f}, {}, {150.0f, 150.0f}, "");
    PlaceInRow(toggle.GetNode(), row, {ToggleX, 0.0f}, {150.0f, 150.0f});
    toggle.AddOnClick(std::move(onClick));
    return AddIcon(toggle, 100.0f, "");
}

// The row's name, to the right of its toggle and read from its left edge.
TextLabel& AddName(SceneNode& parent, const char* name, int row, const char* text) {
    TextLabel& label = ScreenParts::Label(parent, name, {0.5f, 0.5f}, {}, text, 56.0f);
    label.Alignment = TextAlignment::Left;
    PlaceInRow(label.GetNode(), row, {NameX, 30.0f}, {NameWidth, 80.0f});
    return label;
}

// The row's state in words, under its name: "On", "Off", "On · 70%".
TextLabel& AddState(SceneNode& parent, const char* name, int row) {
    TextLabel& label = ScreenParts::Label(parent, name, {0.5f, 0.5f}, {}, "", 40.0f);
    label.Alignment = TextAlignment::Left;
    label.Color = StateColor;
    PlaceInRow(label.GetNode(), row, {NameX, -38.0f}, {NameWidth, 56.0f});
    return label;
}

Slider& AddVolume(SceneNode& parent, const char* name, int row) {
    Slider& slider = ScreenParts::VolumeSlider(parent, name, {0.5f, 0.5f}, {});
    PlaceInRow(slider.GetNode(), row, {SliderX, 0.0f}, SliderSize);
    return slider;
}

} // namespace

SceneNode& BuildSettingsScreen(SceneNode& canvas, SettingsManager& settings) {
    SceneNode& screen = ScreenParts::Backdrop(canvas, "Settings").GetNode();
    SceneNode& card = ScreenParts::Panel(screen, "Card", {0.5f, 0.5f}, {0.0f, 0.0f}, PortraitCard);
    ScreenParts::Landscape(card, {0.5f, 0.5f}, {0.0f, 0.0f}, LandscapeCard);
    UIImage& face = card.AddComponent<UIImage>();
    face.Image = GameSprite(SpriteNames::PopupCard);
    face.Color = {1.0f, 0.98f, 0.94f, 1.0f};
    ScreenParts::Label(card, "Title", {0.5f, 1.0f}, {0.0f, -100.0f}, "Settings", 90.0f);

    AddName(card, "MusicLabel", 0, "Music");
    settings.MusicToggleBtnImg =
        &AddToggle(card, "MusicToggle", 0, OnSettings(settings, &SettingsManager::ToggleMusic));
    Slider& music = AddVolume(card, "MusicSlider", 0);
    music.AddOnValueChanged(
        [handler = OnSettings(settings, &SettingsManager::OnMusicSliderChanged)](float /*value*/) {
            handler();
        });
    settings.MusicSlider = &music;

    AddName(card, "SoundLabel", 1, "Sound");
    settings.SFXToggleBtnImg =
        &AddToggle(card, "SoundToggle", 1, OnSettings(settings, &SettingsManager::ToggleSFX));
    Slider& sound = AddVolume(card, "SoundSlider", 1);
    sound.AddOnValueChanged([handler = OnSettings(settings, &SettingsManager::OnSFXSliderChanged)](
                                float /*value*/) { handler(); });
    settings.SFXSlider = &sound;

    AddName(card, "VibrationLabel", 2, "Vibration");
    settings.VibrateToggleBtnImg = &AddToggle(
        card, "VibrationToggle", 2, OnSettings(settings, &SettingsManager::ToggleVibrate));

    // A symbol on every ring, stand and swatch, one per colour, for players
    // who cannot tell some colours apart.
    AddName(card, "SymbolsLabel", 3, "Symbols");
    settings.SymbolsToggleBtnImg =
        &AddToggle(card, "SymbolsToggle", 3, OnSettings(settings, &SettingsManager::ToggleSymbols));

    SettingsStateUIManager& states = screen.AddComponent<SettingsStateUIManager>();
    states.SettingsMgr = &settings;
    states.MusicStateText = &AddState(card, "MusicState", 0);
    states.SoundStateText = &AddState(card, "SoundState", 1);
    states.VibrationStateText = &AddState(card, "VibrationState", 2);
    states.SymbolsStateText = &AddState(card, "SymbolsState", 3);

    settings.MusicSprites = {GameSprite(SpriteNames::MusicOff), GameSprite(SpriteNames::MusicOn)};
    settings.SFXSprites = {GameSprite(SpriteNames::SoundOff), GameSprite(SpriteNames::SoundLow),
                           GameSprite(SpriteNames::SoundMedium),
                           GameSprite(SpriteNames::SoundHigh)};
    settings.VibrateSprites = {GameSprite(SpriteNames::VibrationOff),
                               GameSprite(SpriteNames::VibrationOn)};
    settings.Vibrate2Sprites = settings.VibrateSprites;
    settings.SymbolsSprites = {GameSprite(SpriteNames::SymbolsOff),
                               GameSprite(SpriteNames::SymbolsOn)};

    Ref<SceneNode> screenRef = &screen;
    ScreenParts::PlainButton(card, "Close", {0.5f, 0.0f}, {0.0f, 110.0f}, {420.0f, 150.0f}, "Done")
        .AddOnClick([screenRef] {
            if (SceneNode* shown = screenRef.Get()) {
                shown->SetActive(false);
            }
        });
    screen.SetActive(false);
    return screen;
}

Button& AddSettingsButton(SceneNode& parent, SceneNode& settingsScreen, Vec2 anchor,
                          Vec2 position) {
    Button& button =
        ScreenParts::PlainButton(parent, "SettingsButton", anchor, position, {140.0f, 140.0f}, "");
    AddIcon(button, 90.0f, SpriteNames::Gear);
    Ref<SceneNode> screenRef = &settingsScreen;
    button.AddOnClick([screenRef] {
        if (SceneNode* screen = screenRef.Get()) {
            screen->SetActive(true);
        }
    });
    return button;
}

} // namespace tintrove

// Builds the settings panel and wires each toggle and slider to the settings
// manager.
#include "content/SettingsScreen.h"

#include "content/GameSprites.h"
#include "content/ScreenParts.h"
#include "platform/scene/SceneNode.h"
#include "platform/ui/UIElements.h"
#include "scene/SafeAreaUIAdjust.h"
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

// A round toggle whose icon the settings switch between their sprites.
UIImage& AddToggle(SceneNode& parent, const char* name, Vec2 position,
                   std::function<void()> onClick) {
    // The empty caption keeps AddFace from adding a label, which leaves the middle of the 150-unit
    // face free for the 100-unit icon.
    Button& toggle =
        ScreenParts::PlainButton(parent, name, {0.5f, 0.5f}, position, {150.0f, 150.0f}, "");
    toggle.AddOnClick(std::move(onClick));
    // The icon starts blank, and its image, not the button, is returned: the caller stores it in
    // the settings manager, which changes the picture with the state.
    return AddIcon(toggle, 100.0f, "");
}

} // namespace

SceneNode& BuildSettingsScreen(SceneNode& canvas, SettingsManager& settings) {
    // The shade itself is the screen's root and the card is its child, so switching this one node
    // on or off shows or hides both together.
    SceneNode& screen = ScreenParts::Backdrop(canvas, "Settings").GetNode();
    // Offsets with the anchor {0.5, 0.5} count from the card's centre, which is 620 from its top
    // and bottom edges. The title, 100 below the top, is thus at 520, and the Done button, 120
    // above the bottom, at -500.
    SceneNode& card =
        ScreenParts::Panel(screen, "Card", {0.5f, 0.5f}, {0.0f, 0.0f}, {920.0f, 1240.0f});
    UIImage& face = card.AddComponent<UIImage>();
    face.Image = GameSprite(SpriteNames::PopupCard);
    face.Color = {1.0f, 0.98f, 0.94f, 1.0f};
    ScreenParts::Label(card, "Title", {0.5f, 1.0f}, {0.0f, -100.0f}, "Settings", 90.0f);

    ScreenParts::Label(card, "MusicLabel", {0.5f, 0.5f}, {0.0f, 420.0f}, "Music", 56.0f);
    // Toggle and slider share a row: the toggle spans -375 to -225 and the 560-wide slider -190 to
    // 370, so 35 units stay free between them. Widening either one means moving the other.
    settings.MusicToggleBtnImg = &AddToggle(card, "MusicToggle", {-300.0f, 320.0f},
                                            OnSettings(settings, &SettingsManager::ToggleMusic));
    Slider& music = ScreenParts::VolumeSlider(card, "MusicSlider", {0.5f, 0.5f}, {90.0f, 320.0f});
    // The new value is dropped because the manager's handler takes no argument; the manager holds
    // the slider itself through MusicSlider. The sound slider is wired the same way.
    music.AddOnValueChanged(
        [handler = OnSettings(settings, &SettingsManager::OnMusicSliderChanged)](float /*value*/) {
            handler();
        });
    settings.MusicSlider = &music;

    ScreenParts::Label(card, "SoundLabel", {0.5f, 0.5f}, {0.0f, 180.0f}, "Sound", 56.0f);
    settings.SFXToggleBtnImg = &AddToggle(card, "SoundToggle", {-300.0f, 80.0f},
                                          OnSettings(settings, &SettingsManager::ToggleSFX));
    Slider& sound = ScreenParts::VolumeSlider(card, "SoundSlider", {0.5f, 0.5f}, {90.0f, 80.0f});
    sound.AddOnValueChanged([handler = OnSettings(settings, &SettingsManager::OnSFXSliderChanged)](
                                float /*value*/) { handler(); });
    settings.SFXSlider = &sound;

    ScreenParts::Label(card, "VibrationLabel", {0.5f, 0.5f}, {90.0f, -100.0f}, "Vibration", 56.0f);
    // Vibration and symbols have no slider, so their labels share the toggle's row, where the
    // music and sound labels stand above theirs.
    settings.VibrateToggleBtnImg =
        &AddToggle(card, "VibrationToggle", {-300.0f, -100.0f},
                   OnSettings(settings, &SettingsManager::ToggleVibrate));

    // A symbol on every ring, stand and swatch, one per colour, for players
    // who cannot tell some colours apart.
    ScreenParts::Label(card, "SymbolsLabel", {0.5f, 0.5f}, {90.0f, -280.0f}, "Symbols", 56.0f);
    settings.SymbolsToggleBtnImg =
        &AddToggle(card, "SymbolsToggle", {-300.0f, -280.0f},
                   OnSettings(settings, &SettingsManager::ToggleSymbols));

    // Each list begins with the off picture, and the four for sound go on from low to high. Keep
    // that order when a picture is replaced.
    settings.MusicSprites = {GameSprite(SpriteNames::MusicOff), GameSprite(SpriteNames::MusicOn)};
    settings.SFXSprites = {GameSprite(SpriteNames::SoundOff), GameSprite(SpriteNames::SoundLow),
                           GameSprite(SpriteNames::SoundMedium),
                           GameSprite(SpriteNames::SoundHigh)};
    settings.VibrateSprites = {GameSprite(SpriteNames::VibrationOff),
                               GameSprite(SpriteNames::VibrationOn)};
    // This takes over the list filled just above, so it has to stay after that assignment.
    settings.Vibrate2Sprites = settings.VibrateSprites;
    settings.SymbolsSprites = {GameSprite(SpriteNames::SymbolsOff),
                               GameSprite(SpriteNames::SymbolsOn)};

    // The click handler runs long after this function has returned, so it holds a Ref and checks
    // it before use.
    Ref<SceneNode> screenRef = &screen;
    ScreenParts::PlainButton(card, "Close", {0.5f, 0.0f}, {0.0f, 120.0f}, {420.0f, 150.0f}, "Done")
        .AddOnClick([screenRef] {
            if (SceneNode* shown = screenRef.Get()) {
                // The panel is only hidden. Its images and sliders, to which the settings manager
                // holds pointers, stay in place for the next opening.
                shown->SetActive(false);
            }
        });
    // The panel is hidden once it is complete, and its root is returned so that the caller can
    // hand it to AddSettingsButton.
    screen.SetActive(false);
    return screen;
}

Button& AddSettingsButton(SceneNode& parent, SceneNode& settingsScreen, Vec2 anchor,
                          Vec2 position) {
    Button& button =
        ScreenParts::PlainButton(parent, "SettingsButton", anchor, position, {130.0f, 130.0f}, "");
    // It stands in a top corner, which a notch may take.
    button.GetNode().AddComponent<SafeAreaUIAdjust>();
    AddIcon(button, 90.0f, SpriteNames::Gear);
    // Each button keeps just a Ref to the panel, so several buttons on different screens can open
    // the same one, and a click after the panel is gone does nothing.
    Ref<SceneNode> screenRef = &settingsScreen;
    button.AddOnClick([screenRef] {
        if (SceneNode* screen = screenRef.Get()) {
            screen->SetActive(true);
        }
    });
    return button;
}

} // namespace tintrove

// The shared look of the code-built screens: how each kind of UI part is placed,
// coloured and captioned.
#include "content/ScreenParts.h"

#include "content/GameSprites.h"
#include "platform/parts/StateAnimator.h"
#include "platform/scene/SceneNode.h"
#include "platform/ui/UIElements.h"
#include "platform/ui/UIInputSystem.h"
#include "platform/ui/UIRect.h"
#include "scene/AnimatedButton.h"

#include <cmath>

namespace tintrove::ScreenParts {

namespace {

constexpr ColorRGBA TextColor{0.22f, 0.2f, 0.26f, 1.0f};
constexpr ColorRGBA ButtonColor{0.98f, 0.72f, 0.33f, 1.0f};
// The press: a quick dip to 90 % and back over 0.2 s.
constexpr float PressLength = 0.2f;
constexpr float PressDepth = 0.1f;

// The round face, its caption and the "Pressed" dip every button shows under
// the finger.
void AddFace(SceneNode& node, const std::string& caption) {
    // The face goes on the button's own node, not on a child. PressButton looks it up there
    // afterwards, so AddFace has to run before that lookup.
    UIImage& face = node.AddComponent<UIImage>();
    face.Color = ButtonColor;
    face.Image = GameSprite(SpriteNames::ButtonRound);
    node.AddComponent<StateAnimator>().Clips[UIInputSystem::PressedTrigger] =
        AnimationClip{PressLength, false, [](SceneNode& pressed, float time) {
                          // Half a sine wave over the press: nothing at 0 s, the full 0.1 at 0.1 s
                          // and nothing again at 0.2 s, so the button ends at its normal size. At
                          // 0.05 s the dip is about 0.07, a scale of 0.93.
                          const float dip = PressDepth * std::sin(3.14159265f * time / PressLength);
                          // The scale is set outright, not multiplied into the old one, so a
                          // button given another scale would lose it at its first press.
                          pressed.SetLocalScale({1.0f - dip, 1.0f - dip, 1.0f});
                      }};
    // Icon buttons pass an empty caption and get no label node at all. A caption is a child of the
    // button and so shrinks with it during the dip.
    if (!caption.empty()) {
        Label(node, "Caption", {0.5f, 0.5f}, {0.0f, 0.0f}, caption, 56.0f).Color =
            ColorRGBA::White();
    }
}

} // namespace

SceneNode& Panel(SceneNode& parent, const std::string& name, Vec2 anchor, Vec2 position,
                 Vec2 size) {
    SceneNode& panel = parent.CreateChild(name);
    UIRect& rect = panel.AddComponent<UIRect>();
    // Both anchors share one point, so the rectangle does not stretch with its parent and
    // SizeDelta is its plain size.
    rect.AnchorMin = anchor;
    rect.AnchorMax = anchor;
    rect.Pivot = {0.5f, 0.5f};
    rect.AnchoredPosition = position;
    rect.SizeDelta = size;
    return panel;
}

SceneNode& FullPanel(SceneNode& parent, const std::string& name) {
    SceneNode& panel = parent.CreateChild(name);
    panel.AddComponent<UIRect>().Stretch();
    return panel;
}

TextLabel& Label(SceneNode& parent, const std::string& name, Vec2 anchor, Vec2 position,
                 const std::string& text, float fontSize) {
    // The box is 900 wide whatever the text, and 1.4 times the font size high: 78.4 for size 56. A
    // caller that needs another box changes SizeDelta afterwards, as the reason line of the save
    // notice does.
    SceneNode& node = Panel(parent, name, anchor, position, {900.0f, fontSize * 1.4f});
    TextLabel& label = node.AddComponent<TextLabel>();
    label.Text = text;
    label.FontSize = fontSize;
    label.Color = TextColor;
    return label;
}

UIImage& Image(SceneNode& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
               const std::string& sprite, ColorRGBA color) {
    UIImage& image = Panel(parent, name, anchor, position, size).AddComponent<UIImage>();
    // An empty name gives a blank sprite without a lookup, for images whose picture is set later,
    // such as the settings toggles.
    image.Image = sprite.empty() ? Sprite{} : GameSprite(sprite);
    image.Color = color;
    return image;
}

Button& PlainButton(SceneNode& parent, const std::string& name, Vec2 anchor, Vec2 position,
                    Vec2 size, const std::string& caption) {
    SceneNode& node = Panel(parent, name, anchor, position, size);
    AddFace(node, caption);
    return node.AddComponent<Button>();
}

AnimatedButton& PressButton(SceneNode& parent, const std::string& name, Vec2 anchor, Vec2 position,
                            Vec2 size, const std::string& caption) {
    SceneNode& node = Panel(parent, name, anchor, position, size);
    AddFace(node, caption);
    AnimatedButton& button = node.AddComponent<AnimatedButton>();
    // This is the face AddFace has just put on the node. With the two steps swapped there would be
    // no image to find.
    button.ButtonImg = node.GetComponent<UIImage>();
    return button;
}

UIImage& Backdrop(SceneNode& parent, const std::string& name) {
    UIImage& shade = FullPanel(parent, name).AddComponent<UIImage>();
    shade.Color = {0.0f, 0.0f, 0.0f, 0.45f};
    return shade;
}

Slider& VolumeSlider(SceneNode& parent, const std::string& name, Vec2 anchor, Vec2 position) {
    SceneNode& node = Panel(parent, name, anchor, position, {560.0f, 80.0f});
    UIImage& track = node.AddComponent<UIImage>();
    track.Color = {0.86f, 0.84f, 0.9f, 1.0f};
    track.Image = GameSprite(SpriteNames::SliderTrack);
    // The handle is a child of the track and starts at its centre. It is as high as the track, 80
    // units, and Image has already given it the UIRect that the slider needs below.
    UIImage& handle = Image(node, "Handle", {0.5f, 0.5f}, {0.0f, 0.0f}, {80.0f, 80.0f},
                            SpriteNames::SliderHandle);
    handle.Color = ButtonColor;
    // The handle is part of the slider: a press on it drags the slider.
    handle.RaycastTarget = false;
    Slider& slider = node.AddComponent<Slider>();
    slider.MinValue = 0.0f;
    slider.MaxValue = 1.0f;
    slider.HandleRect = handle.GetNode().GetComponent<UIRect>();
    return slider;
}

} // namespace tintrove::ScreenParts

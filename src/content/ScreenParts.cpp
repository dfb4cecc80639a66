// The shared look of the code-built screens: how each kind of UI part is placed,
// coloured and captioned.
#include "content/ScreenParts.h"

#include "content/GameSprites.h"
#include "platform/parts/StateAnimator.h"
#include "platform/scene/SceneNode.h"
#include "platform/ui/OrientedRect.h"
#include "platform/ui/UIElements.h"
#include "platform/ui/UIInputSystem.h"
#include "platform/ui/UIRect.h"
#include "scene/AnimatedButton.h"

#include <cmath>

namespace tintrove::ScreenParts {

namespace {

constexpr ColorRGBA TextColor{0.22f, 0.2f, 0.26f, 1.0f};
// Shared by the button faces and the slider's handle.
constexpr ColorRGBA ButtonColor{0.98f, 0.72f, 0.33f, 1.0f};
// The press: a quick dip to 90 % and back over 0.2 s.
constexpr float PressLength = 0.2f;
constexpr float PressDepth = 0.1f;
// The margin of both sides together, so 8 on each.
constexpr float CaptionMargin = 16.0f;
// Also the amount by which the handle's travel is shortened, so the two stay in step.
constexpr float HandleSize = 90.0f;

// The round face, its caption and the "Pressed" dip every button shows under
// the finger.
void AddFace(SceneNode& node, const std::string& caption) {
    // PressButton reads this image back from the node, so the face must be added before it looks.
    UIImage& face = node.AddComponent<UIImage>();
    face.Color = ButtonColor;
    face.Image = GameSprite(SpriteNames::ButtonRound);
    node.AddComponent<StateAnimator>().Clips[UIInputSystem::PressedTrigger] =
        AnimationClip{PressLength, false, [](SceneNode& pressed, float time) {
                          // Half a sine wave: no dip at 0, the full 0.1 at 0.1 s for a scale of
                          // 0.9, and back to full size at 0.2 s. The scale is the node's own, so
                          // the caption dips with the face.
                          const float dip = PressDepth * std::sin(3.14159265f * time / PressLength);
                          pressed.SetLocalScale({1.0f - dip, 1.0f - dip, 1.0f});
                      }};
    if (!caption.empty()) {
        // As wide as the face, less a margin, so a long caption wraps on it.
        TextLabel& label = Label(node, "Caption", {0.5f, 0.5f}, {0.0f, 0.0f}, caption, 56.0f);
        label.Color = ColorRGBA::White();
        UIRect& rect = *label.GetNode().GetComponent<UIRect>();
        // With the anchors at the face's two sides, SizeDelta.x is a difference from its width: on
        // a face 220 wide the caption gets 204. The height stays as Label made it.
        rect.AnchorMin = {0.0f, 0.5f};
        rect.AnchorMax = {1.0f, 0.5f};
        rect.SizeDelta.x = -CaptionMargin;
    }
}

} // namespace

// Both anchors are the same point, so SizeDelta is the panel's real size and does not change with
// the parent. Code that later moves the anchors apart must set SizeDelta again, as it then counts
// from the parent's size.
SceneNode& Panel(SceneNode& parent, const std::string& name, Vec2 anchor, Vec2 position,
                 Vec2 size) {
    SceneNode& panel = parent.CreateChild(name);
    UIRect& rect = panel.AddComponent<UIRect>();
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
    // The box is 900 wide whatever the text, so callers with less room narrow it afterwards. Its
    // height follows the font: 56 gives 78.4.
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
    // With no sprite named, the image starts with a default one for the caller to replace, as the
    // settings' toggle icons do.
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
    // Found because AddFace has just put it on this same node.
    button.ButtonImg = node.GetComponent<UIImage>();
    return button;
}

UIImage& Backdrop(SceneNode& parent, const std::string& name) {
    UIImage& shade = FullPanel(parent, name).AddComponent<UIImage>();
    shade.Color = {0.0f, 0.0f, 0.0f, 0.45f};
    return shade;
}

// Copies the portrait placement at the moment of the call, so the node's UIRect must be finished
// first; later edits to it do not reach the copy.
SceneNode& Landscape(SceneNode& node, const UIRectValues& landscape) {
    OrientedRect& oriented = node.AddComponent<OrientedRect>();
    if (const UIRect* rect = node.GetComponent<UIRect>()) {
        oriented.Portrait = UIRectValues::Of(*rect);
    }
    oriented.Landscape = landscape;
    return node;
}

SceneNode& Landscape(SceneNode& node, Vec2 anchor, Vec2 position, Vec2 size) {
    return Landscape(node, UIRectValues::At(anchor, position, size));
}

SceneNode& InSafeArea(SceneNode& node) {
    node.AddComponent<SafeAreaRect>();
    return node;
}

SceneNode& SpanWidth(SceneNode& node) {
    // Only the horizontal values change: anchors at both sides with no difference and no offset
    // give the parent's exact width. A node without a UIRect comes back as it was.
    if (UIRect* rect = node.GetComponent<UIRect>()) {
        rect->AnchorMin.x = 0.0f;
        rect->AnchorMax.x = 1.0f;
        rect->SizeDelta.x = 0.0f;
        rect->AnchoredPosition.x = 0.0f;
    }
    return node;
}

Slider& VolumeSlider(SceneNode& parent, const std::string& name, Vec2 anchor, Vec2 position) {
    // The node is the slider's whole reach, taller than the track it shows,
    // so that a finger finds it.
    SceneNode& node = Panel(parent, name, anchor, position, {560.0f, 140.0f});
    // Position and size are left empty here because the anchors below stretch the track across the
    // node, whatever width a caller gives the slider later.
    UIImage& track = Image(node, "Track", {0.5f, 0.5f}, {}, {}, SpriteNames::SliderTrack,
                           {0.86f, 0.84f, 0.9f, 1.0f});
    UIRect& trackRect = *track.GetNode().GetComponent<UIRect>();
    trackRect.AnchorMin = {0.0f, 0.5f};
    trackRect.AnchorMax = {1.0f, 0.5f};
    trackRect.SizeDelta = {0.0f, 44.0f};
    track.RaycastTarget = false;
    // The handle travels the track inset by half its width, so that at either
    // end it still stands on the track.
    SceneNode& travel = FullPanel(node, "Travel");
    // On a node 560 wide this leaves 470 for the handle's centre, from 45 to 515, so the handle's
    // edges stop exactly at 0 and 560. Changing the handle's size alone would break that.
    travel.GetComponent<UIRect>()->SizeDelta = {-HandleSize, 0.0f};
    UIImage& handle = Image(travel, "Handle", {0.5f, 0.5f}, {0.0f, 0.0f}, {HandleSize, HandleSize},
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

// The screen is returned active, so a caller that wants it closed at first must hide it. `back`
// must hold a function: it is called on a press without a check, and an empty one would throw.
SceneNode& PageScreen(SceneNode& canvas, const std::string& name, const std::string& title,
                      std::function<void()> back, float landscapeTitleY) {
    SceneNode& screen = InSafeArea(FullPanel(canvas, name));
    // Made first so that the title and the button, added after it, are drawn over it.
    SceneNode& backdrop = FullPanel(screen, "Backdrop");
    backdrop.AddComponent<ScreenFillRect>();
    backdrop.AddComponent<UIImage>().Color = {0.96f, 0.95f, 0.93f, 1.0f};
    TextLabel& heading = Label(screen, "Title", {0.5f, 1.0f}, {0.0f, -110.0f}, title, 96.0f);
    // Narrowed from Label's 900 to leave the corner to the Back button, which covers 30 to 250
    // from the left: on a screen 1080 wide the title starts at 320. This has to come before
    // Landscape, which copies the width for portrait.
    heading.GetNode().GetComponent<UIRect>()->SizeDelta.x = 440.0f;
    Landscape(heading.GetNode(), {0.5f, 1.0f}, {0.0f, landscapeTitleY}, {440.0f, 134.0f});
    Button& button =
        PlainButton(screen, "Back", {0.0f, 1.0f}, {140.0f, -110.0f}, {220.0f, 140.0f}, "Back");
    // Only the height on the screen changes, from 110 below the top to 85; the size and the
    // distance from the left stay the same.
    Landscape(button.GetNode(), {0.0f, 1.0f}, {140.0f, -85.0f}, {220.0f, 140.0f});
    button.AddOnClick([back = std::move(back)] { back(); });
    return screen;
}

} // namespace tintrove::ScreenParts

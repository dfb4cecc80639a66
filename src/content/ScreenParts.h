// Building blocks of the UI screens made in code: a placed rectangle, a text
// label, an image, a plain or animated button and a slider, each with the
// look the game's screens share.
#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vec.h"

#include <functional>
#include <string>

namespace tintrove {

class SceneNode;
class TextLabel;
class UIImage;
class Button;
class Slider;
class AnimatedButton;
struct UIRectValues;

namespace ScreenParts {

// A rectangle anchored at `anchor` of its parent, centred on `position` from it.
SceneNode& Panel(SceneNode& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size);
// A panel that fills its parent.
SceneNode& FullPanel(SceneNode& parent, const std::string& name);
TextLabel& Label(SceneNode& parent, const std::string& name, Vec2 anchor, Vec2 position,
                 const std::string& text, float fontSize);
UIImage& Image(SceneNode& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
               const std::string& sprite, ColorRGBA color = ColorRGBA::White());
// A button with a caption (none when empty); its face image is on the button's node.
Button& PlainButton(SceneNode& parent, const std::string& name, Vec2 anchor, Vec2 position,
                    Vec2 size, const std::string& caption);
// The same face with the "Pressed" animation, acting after the press.
AnimatedButton& PressButton(SceneNode& parent, const std::string& name, Vec2 anchor, Vec2 position,
                            Vec2 size, const std::string& caption);
// A shade over the whole of `parent` that dims what lies below a popup and
// takes the touches that would reach it.
UIImage& Backdrop(SceneNode& parent, const std::string& name);
// Gives `node` a second placement, taken on a landscape screen; its placement
// as built is the portrait one.
SceneNode& Landscape(SceneNode& node, const UIRectValues& landscape);
// The same, centred on `position` from `anchor` with `size`.
SceneNode& Landscape(SceneNode& node, Vec2 anchor, Vec2 position, Vec2 size);
// Keeps `node` (a full-screen panel) on the screen's safe area.
SceneNode& InSafeArea(SceneNode& node);
// Makes `node` exactly as wide as its parent, in every placement, keeping its
// height and its place along the parent's height.
SceneNode& SpanWidth(SceneNode& node);
Slider& VolumeSlider(SceneNode& parent, const std::string& name, Vec2 anchor, Vec2 position);
// A full screen of its own over `canvas`, such as one the main menu opens: its
// parts keep to the safe area while its backdrop reaches under a notch, with
// its title at the top and a Back button in the corner that calls `back`.
// `landscapeTitleY` is the title's height from the top in landscape.
SceneNode& PageScreen(SceneNode& canvas, const std::string& name, const std::string& title,
                      std::function<void()> back, float landscapeTitleY = -85.0f);

} // namespace ScreenParts

} // namespace tintrove

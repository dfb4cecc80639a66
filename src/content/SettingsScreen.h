// The settings panel: music and sound toggles with their volume sliders, the
// vibration toggle and a close control. It lies over every screen and is
// hidden until a settings button opens it.
#pragma once

#include "platform/math/Vec.h"

namespace tintrove {

class SceneNode;
class Button;
class SettingsManager;

// Builds the panel under the canvas and wires its controls to `settings`.
SceneNode& BuildSettingsScreen(SceneNode& canvas, SettingsManager& settings);

// A settings button on `parent` that opens `settingsScreen`.
Button& AddSettingsButton(SceneNode& parent, SceneNode& settingsScreen, Vec2 anchor, Vec2 position);

} // namespace tintrove

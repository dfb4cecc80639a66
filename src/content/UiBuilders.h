// Small builders for the scene's UI, as a scene editor would place elements:
// panels by anchor, position and size, full-screen screens, text labels and
// round buttons with a caption.
#pragma once

#include "platform/math/Vec.h"
#include "platform/scene/SceneNode.h"
#include "platform/ui/UIElements.h"

#include <string>

namespace tintrove {

// A UI element: a rectangle placed by anchors, pivot, position and size.
SceneNode& AddPanel(SceneNode& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size);
// A rectangle filling its parent.
SceneNode& AddScreen(SceneNode& parent, const char* name);
TextLabel& AddLabel(SceneNode& parent, const char* name, Vec2 anchor, Vec2 position,
                    const std::string& text, float fontSize);
Button& AddButton(SceneNode& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                  const std::string& caption);
// An image on a panel of its own.
UIImage& AddImage(SceneNode& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                  const char* sprite, ColorRGBA color);

} // namespace tintrove

// The root of a UI: laid out at its reference resolution (1080 x 1920 portrait)
// and scaled to the screen so that it fits the screen's width and height as the
// match factor blends them (0 = width, 1 = height).
#pragma once

#include "platform/base/Object.h"
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

namespace tintrove {

class Camera;

class Canvas final : public Component {
public:
    Vec2 ReferenceResolution{1080.0f, 1920.0f};
    float MatchWidthOrHeight = 0.5f;
    int SortOrder = 0;
    // A canvas placed in the world: the camera that draws it and picks on it.
    Ref<Camera> WorldCamera;

    // UI units per screen pixel are 1 / GetScaleFactor().
    float GetScaleFactor() const;
    // The canvas's size in UI units on the current screen.
    Vec2 GetSize() const;
    // A screen point (pixels, lower left origin) as a point in the canvas
    // rectangle relative to its centre pivot, in UI units.
    Vec2 ScreenToCanvasPoint(Vec2 screen) const;
    // The other way round: a canvas point (UI units from the centre) on the screen.
    Vec2 CanvasToScreenPoint(Vec2 canvas) const;
};

} // namespace tintrove

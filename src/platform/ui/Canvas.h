// The root of a UI: laid out at its reference resolution (1080 x 1920 portrait)
// and scaled to the screen so that it fits the screen's width and height as the
// match factor blends them (0 = width, 1 = height), or, expanding, so that the
// whole reference rectangle shows and the canvas grows along the screen's
// longer side. A canvas that turns with the screen lays a landscape screen out
// on the reference turned on its side, and keeps its oriented rectangles and
// safe-area rectangles (platform/ui/OrientedRect) placed for the screen.
#pragma once

#include "platform/base/Object.h"
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

#include <cstdint>

namespace tintrove {

class Camera;

class Canvas final : public Component {
public:
    Vec2 ReferenceResolution{1080.0f, 1920.0f};
    float MatchWidthOrHeight = 0.5f;
    // Fit the whole reference rectangle rather than blend the two fits.
    bool Expand = false;
    bool TurnsWithScreen = false;
    int SortOrder = 0;
    // A canvas placed in the world: the camera that draws it and picks on it.
    Ref<Camera> WorldCamera;

    // A screen wider than it is tall, for a canvas that turns with it.
    bool IsLandscape() const;
    // The reference resolution for the current screen (turned on its side for
    // a landscape screen when the canvas turns with it).
    Vec2 GetReference() const;
    // Puts every oriented rectangle below the canvas (shown or not) in the
    // placement for the screen, every safe-area rectangle on the safe area and
    // every screen-filling rectangle over the whole screen.
    void PlaceForScreen();

    // UI units per screen pixel are 1 / GetScaleFactor().
    float GetScaleFactor() const;
    // The canvas's size in UI units on the current screen.
    Vec2 GetSize() const;
    // A screen point (pixels, lower left origin) as a point in the canvas
    // rectangle relative to its centre pivot, in UI units.
    Vec2 ScreenToCanvasPoint(Vec2 screen) const;
    // The other way round: a canvas point (UI units from the centre) on the screen.
    Vec2 CanvasToScreenPoint(Vec2 canvas) const;

protected:
    // The screen is checked every frame: a window is resized or a phone turned.
    void OnUpdate() override;

private:
    int32_t PlacedWidth = -1;
    int32_t PlacedHeight = -1;
    float PlacedSafeArea[4] = {};
};

} // namespace tintrove

// Where a UI element sits on its canvas: its rectangles resolved from the
// canvas down through the anchors, pivots, positions and sizes of its parents.
// Points are in UI units relative to the canvas's centre, as anchored
// positions of the canvas's centred children are. Node scales are not applied.
#pragma once

#include "platform/math/Vec.h"

namespace tintrove {

class Canvas;
class SceneNode;

struct UIRectBounds {
    Vec2 Min; // lower left corner
    Vec2 Size;
    Vec2 PivotPoint;
};

// The element's rectangle on `canvas`; a node without a UI rectangle shares its
// parent's. An element outside the canvas's subtree is laid out as if it were
// directly under the canvas.
UIRectBounds GetRectOnCanvas(const SceneNode& element, const Canvas& canvas);

// The element's pivot point on the canvas.
inline Vec2 GetPointOnCanvas(const SceneNode& element, const Canvas& canvas) {
    return GetRectOnCanvas(element, canvas).PivotPoint;
}

} // namespace tintrove

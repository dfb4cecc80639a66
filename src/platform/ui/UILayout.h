// Where things appear on a canvas: the pivot point of a UI element laid out by
// its rectangles, and a world point seen through a camera, both as a point in
// the canvas's rectangle relative to its centre pivot, in UI units.
#pragma once

#include "platform/math/Vec.h"

#include <optional>

namespace tintrove {

class Camera;
class Canvas;
class SceneNode;

class UILayout {
public:
    UILayout() = delete;

    // The pivot of `node`'s UI rectangle on the canvas above it; nullopt when
    // the node has no UI rectangle or no canvas above it. Nodes between without
    // a rectangle pass their parent's rectangle through; a node's local scale
    // scales its subtree about its pivot.
    static std::optional<Vec2> GetCanvasPoint(const SceneNode& node);

    // `world` projected with `camera`, as a point on `canvas`.
    static Vec2 WorldToCanvasPoint(const Canvas& canvas, const Camera& camera, Vec3 world);

    // Where `node` shows on `canvas`: its laid-out place when it is a UI
    // element, otherwise its world position seen through `camera`; nullopt when
    // it is neither and no camera is given.
    static std::optional<Vec2> GetPlaceOnCanvas(const SceneNode& node, const Canvas* canvas,
                                                const Camera* camera);
};

} // namespace tintrove

// Where UI elements stand: walks a canvas in drawing order and places each
// element's rectangle on the screen (pixels, lower left origin) from its
// anchors, pivot, position, size and scale, with the opacity and input flags
// of the groups above it. UI on a node outside any canvas stands in the world:
// its rectangle lies in the node's local x-y plane. The renderer draws from
// this and the UI input hit-tests with it, so both always agree; effects that
// fly to a UI element ask it for the element's point on the canvas.
#pragma once

#include "platform/math/Mat4.h"
#include "platform/math/Vec.h"

#include <optional>

namespace tintrove {

class Camera;
class Canvas;
class SceneNode;

struct UIPlacement {
    // Local rectangle units into screen pixels (canvas) or world space.
    Mat4 Transform;
    Vec2 Min;
    Vec2 Max;
    float Alpha = 1.0f;
    bool Interactable = true;
    bool BlocksRaycasts = true;

    Vec3 Point(Vec2 local) const { return Transform.MultiplyPoint3x4({local.x, local.y, 0.0f}); }
    Vec2 GetSize() const { return Max - Min; }
};

class UIVisitor {
public:
    virtual ~UIVisitor() = default;
    // Called for each active node of the canvas, parents before children;
    // returning false skips the node's subtree (and its Leave).
    virtual bool Enter(const SceneNode& node, const UIPlacement& placement) = 0;
    virtual void Leave(const SceneNode& /*node*/, const UIPlacement& /*placement*/) {}
};

// Walks the canvas's subtree (the canvas node itself first) if it is active.
void LayOutCanvas(const Canvas& canvas, UIVisitor& visitor);
// Where `node` stands on `canvas`, found on the same walk that draws it;
// nullopt when it is not shown there.
std::optional<UIPlacement> FindPlacement(const Canvas& canvas, const SceneNode& node);
// The placement of a UI node that stands in the world (outside any canvas).
UIPlacement PlaceWorldElement(const SceneNode& node);
// Whether the node is below a canvas (or is one).
bool IsUnderCanvas(const SceneNode& node);

// Points on a canvas, in canvas units relative to its centre.
class UILayout {
public:
    UILayout() = delete;

    // The pivot of `node`'s UI rectangle on the canvas above it; nullopt when
    // the node has no UI rectangle or no canvas above it.
    static std::optional<Vec2> GetCanvasPoint(const SceneNode& node);

    // The rectangle of `node`'s UI rectangle on the screen (pixels, lower left
    // origin), placed along the chain from the canvas above it whether or not
    // it is shown now; nullopt when it has no UI rectangle or no canvas above it.
    struct ScreenBox {
        Vec2 Min;
        Vec2 Max;
    };
    static std::optional<ScreenBox> GetScreenRect(const SceneNode& node);

    // `world` projected with `camera`, as a point on `canvas`.
    static Vec2 WorldToCanvasPoint(const Canvas& canvas, const Camera& camera, Vec3 world);

    // Where `node` shows on `canvas`: its laid-out place when it is a UI
    // element, otherwise its world position seen through `camera`; nullopt when
    // it is neither and no camera is given.
    static std::optional<Vec2> GetPlaceOnCanvas(const SceneNode& node, const Canvas* canvas,
                                                const Camera* camera);
};

} // namespace tintrove

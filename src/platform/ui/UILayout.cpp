/*
 * Turns the anchors, pivots, sizes and scales of a node tree into rectangles plus a matrix, by two
 * routes sharing the same per-node arithmetic. LayOutCanvas goes down the whole active tree,
 * starting from a matrix into pixels, and hands each placement to a visitor; FindPlacement is such
 * a visitor run for one node. GetCanvasPoint and GetScreenRect climb from one node to its canvas
 * and place only that chain, in canvas units, without looking at active state or groups. Nothing
 * is cached between calls, so each answer reflects the tree as it is now.
 */
#include "platform/ui/UILayout.h"

#include "platform/parts/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneNode.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIElements.h"
#include "platform/ui/UIRect.h"

#include <algorithm>

namespace tintrove {

namespace {

struct Rect {
    Vec2 Min;
    Vec2 Max;
};

// The node's rectangle inside its parent's (both in the parent's units) and
// its pivot point.
Rect PlaceInParent(const UIRect* rect, const Rect& parent, Vec2& pivot) {
    // A node without a UIRect is transparent to layout: its children see the parent's rectangle,
    // and its scale works about the middle of it.
    if (rect == nullptr) {
        pivot = (parent.Min + parent.Max) * 0.5f;
        return parent;
    }
    const Vec2 span = parent.Max - parent.Min;
    const Vec2 anchorMin{parent.Min.x + span.x * rect->AnchorMin.x,
                         parent.Min.y + span.y * rect->AnchorMin.y};
    const Vec2 anchorMax{parent.Min.x + span.x * rect->AnchorMax.x,
                         parent.Min.y + span.y * rect->AnchorMax.y};
    // SizeDelta adds to the distance between the anchors. With a parent from -200 to 200, anchors
    // 0 and 1 and SizeDelta -20, the width is 400 - 20 = 380; with equal anchors it is SizeDelta
    // alone.
    const Vec2 size = anchorMax - anchorMin + rect->SizeDelta;
    // Pivot serves twice: it picks the point between the anchors that AnchoredPosition moves, and
    // the part of the rectangle that lands there. In that parent, with both anchors at 1, pivot 1,
    // position -10 and width 100, the pivot stands at 190 and the rectangle runs from 90 to 190.
    pivot = Vec2{anchorMin.x + (anchorMax.x - anchorMin.x) * rect->Pivot.x,
                 anchorMin.y + (anchorMax.y - anchorMin.y) * rect->Pivot.y} +
            rect->AnchoredPosition;
    const Vec2 min{pivot.x - size.x * rect->Pivot.x, pivot.y - size.y * rect->Pivot.y};
    return {min, min + size};
}

// The node's scale works about its pivot and carries down to its children.
Mat4 ScaleAboutPivot(const SceneNode& node, Vec2 pivot) {
    const Vec3 scale = node.GetLocalScale();
    // Applied right to left: the pivot moves to the origin, the scale acts, and the pivot moves
    // back. With pivot 10 and scale 2, point 15 goes to 5, 10, then 20, while 10 stays put.
    return Mat4::TRS({pivot.x, pivot.y, 0.0f}, Quat::Identity(), {scale.x, scale.y, 1.0f}) *
           Mat4::TRS({-pivot.x, -pivot.y, 0.0f}, Quat::Identity(), Vec3::One());
}

// Places `node` as the canvas walk does, along the one chain from its canvas
// down to it: each parent first, by recursion rather than a list of the chain,
// so that a frame that asks (the board's framing does, every frame) allocates
// nothing. Returns the canvas, or null when the node stands under none.
const Canvas* PlaceFromCanvas(const SceneNode& node, Rect& rect, Mat4& transform, Vec2& pivot) {
    // The nearest canvas ends the climb and supplies the starting rectangle; pivot is left as the
    // caller passed it.
    if (const Canvas* canvas = node.GetComponent<Canvas>()) {
        const Vec2 size = canvas->GetSize();
        rect = Rect{size * -0.5f, size * 0.5f};
        transform = Mat4::Identity();
        return canvas;
    }
    const SceneNode* parent = node.GetParent();
    const Canvas* canvas =
        parent != nullptr ? PlaceFromCanvas(*parent, rect, transform, pivot) : nullptr;
    if (canvas != nullptr) {
        // `rect` holds the parent's rectangle going in and the node's own coming out; the result
        // is assigned only after the call has finished reading the parent.
        rect = PlaceInParent(node.GetComponent<UIRect>(), rect, pivot);
        transform = transform * ScaleAboutPivot(node, pivot);
    }
    return canvas;
}

// Factors only accumulate: two groups of 0.5 give 0.25, and once a group has cleared a flag no
// other group sets it again. A disabled group counts as absent.
void ApplyGroup(const SceneNode& node, UIPlacement& placement) {
    if (const auto* group = node.GetComponent<CanvasGroup>();
        group != nullptr && group->IsEnabled()) {
        placement.Alpha *= Clamp01(group->Alpha);
        placement.Interactable = placement.Interactable && group->Interactable;
        placement.BlocksRaycasts = placement.BlocksRaycasts && group->BlocksRaycasts;
    }
}

// `inherited` is a copy, so one child's group never reaches its siblings.
void Walk(const SceneNode& node, const Rect& parent, const Mat4& parentTransform,
          UIPlacement inherited, UIVisitor& visitor) {
    if (!node.IsActiveInHierarchy()) {
        return;
    }
    Vec2 pivot;
    const Rect own = PlaceInParent(node.GetComponent<UIRect>(), parent, pivot);
    UIPlacement placement = inherited;
    placement.Transform = parentTransform * ScaleAboutPivot(node, pivot);
    placement.Min = own.Min;
    placement.Max = own.Max;
    ApplyGroup(node, placement);
    if (!visitor.Enter(node, placement)) {
        return;
    }
    for (size_t i = 0; i < node.GetChildCount(); ++i) {
        // Children are anchored to the unscaled rectangle; the scale reaches them through the
        // matrix alone, so it is not applied twice.
        Walk(node.GetChild(i), own, placement.Transform, placement, visitor);
    }
    visitor.Leave(node, placement);
}

// The placement of one node of the canvas, found on the same walk that draws it.
class PlacementFinder : public UIVisitor {
public:
    explicit PlacementFinder(const SceneNode& target) : Target(target) {}

    bool Enter(const SceneNode& node, const UIPlacement& placement) override {
        if (&node == &Target) {
            Found = placement;
            return false;
        }
        // Once the target is found, the remaining siblings are still entered but none of their
        // subtrees is walked.
        return !Found.has_value();
    }

    std::optional<UIPlacement> Found;

private:
    const SceneNode& Target;
};

} // namespace

void LayOutCanvas(const Canvas& canvas, UIVisitor& visitor) {
    const SceneNode& node = canvas.GetNode();
    if (!node.IsActiveInHierarchy() || !canvas.IsEnabled()) {
        return;
    }
    const Screen& screen = canvas.GetScene().GetScreen();
    const float scale = canvas.GetScaleFactor();
    const Vec2 size = canvas.GetSize();
    // Canvas units, centred on the screen, into pixels.
    const Mat4 toPixels = Mat4::TRS(
        {static_cast<float>(screen.Width) * 0.5f, static_cast<float>(screen.Height) * 0.5f, 0.0f},
        Quat::Identity(), {scale, scale, 1.0f});
    // Centred on zero to match toPixels: on a 1000 by 500 screen at scale 2, canvas point (10, 0)
    // lands on pixel (520, 250).
    const Rect root{size * -0.5f, size * 0.5f};
    UIPlacement placement;
    placement.Transform = toPixels;
    placement.Min = root.Min;
    placement.Max = root.Max;
    ApplyGroup(node, placement);
    if (!visitor.Enter(node, placement)) {
        return;
    }
    for (size_t i = 0; i < node.GetChildCount(); ++i) {
        Walk(node.GetChild(i), root, toPixels, placement, visitor);
    }
    visitor.Leave(node, placement);
}

std::optional<UIPlacement> FindPlacement(const Canvas& canvas, const SceneNode& node) {
    PlacementFinder finder(node);
    LayOutCanvas(canvas, finder);
    return finder.Found;
}

UIPlacement PlaceWorldElement(const SceneNode& node) {
    Vec2 pivot;
    // With a parent of no size the anchors have no effect, so the rectangle comes from SizeDelta,
    // Pivot and AnchoredPosition about the node's origin. Scale is already in the local-to-world
    // matrix, hence no ScaleAboutPivot.
    const Rect own = PlaceInParent(node.GetComponent<UIRect>(), Rect{}, pivot);
    UIPlacement placement;
    placement.Transform = node.GetLocalToWorld();
    placement.Min = own.Min;
    placement.Max = own.Max;
    // Going upwards gives the same result as the canvas walk going down, since multiplying and
    // and-ing do not depend on order.
    for (const SceneNode* at = &node; at != nullptr; at = at->GetParent()) {
        ApplyGroup(*at, placement);
    }
    return placement;
}

bool IsUnderCanvas(const SceneNode& node) {
    for (const SceneNode* at = &node; at != nullptr; at = at->GetParent()) {
        // The component's presence is enough; a disabled canvas counts too.
        if (at->GetComponent<Canvas>() != nullptr) {
            return true;
        }
    }
    return false;
}

// The same placement as the canvas walk, along the one chain from the canvas
// down to `node`, in canvas units.
std::optional<Vec2> UILayout::GetCanvasPoint(const SceneNode& node) {
    if (node.GetComponent<UIRect>() == nullptr) {
        return std::nullopt;
    }
    Rect parent;
    Mat4 transform;
    Vec2 pivot;
    const Canvas* canvas = PlaceFromCanvas(node, parent, transform, pivot);
    if (canvas == nullptr) {
        return std::nullopt;
    }
    // The node's own scale is in the matrix but leaves its pivot where it is, so only the scales
    // above it move this point.
    const Vec3 point = transform.MultiplyPoint3x4({pivot.x, pivot.y, 0.0f});
    return Vec2{point.x, point.y};
}

std::optional<UILayout::ScreenBox> UILayout::GetScreenRect(const SceneNode& node) {
    if (node.GetComponent<UIRect>() == nullptr) {
        return std::nullopt;
    }
    Rect parent;
    Mat4 transform;
    Vec2 pivot;
    const Canvas* canvas = PlaceFromCanvas(node, parent, transform, pivot);
    if (canvas == nullptr) {
        return std::nullopt;
    }
    const Vec3 low = transform.MultiplyPoint3x4({parent.Min.x, parent.Min.y, 0.0f});
    const Vec3 high = transform.MultiplyPoint3x4({parent.Max.x, parent.Max.y, 0.0f});
    // A negative scale mirrors the box and swaps its corners, so they are sorted again: 0 to 10
    // scaled by -1 about 0 becomes -10 to 0. Two opposite corners suffice because the chain only
    // scales and shifts.
    const Vec2 a = canvas->CanvasToScreenPoint({std::min(low.x, high.x), std::min(low.y, high.y)});
    const Vec2 b = canvas->CanvasToScreenPoint({std::max(low.x, high.x), std::max(low.y, high.y)});
    return ScreenBox{a, b};
}

Vec2 UILayout::WorldToCanvasPoint(const Canvas& canvas, const Camera& camera, Vec3 world) {
    const Vec3 screen = camera.WorldToScreenPoint(world);
    return canvas.ScreenToCanvasPoint({screen.x, screen.y});
}

std::optional<Vec2> UILayout::GetPlaceOnCanvas(const SceneNode& node, const Canvas* canvas,
                                               const Camera* camera) {
    // A point found here is in the units of the canvas above the node; `canvas` and `camera` are
    // not read and may be null.
    if (std::optional<Vec2> point = GetCanvasPoint(node)) {
        return point;
    }
    if (canvas == nullptr || camera == nullptr) {
        return std::nullopt;
    }
    return WorldToCanvasPoint(*canvas, *camera, node.GetPosition());
}

} // namespace tintrove

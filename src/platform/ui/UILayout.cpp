#include "platform/ui/UILayout.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneNode.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIElements.h"
#include "platform/ui/UIRect.h"

namespace tintrove {

namespace {

struct Rect {
    Vec2 Min;
    Vec2 Max;
};

// The node's rectangle inside its parent's (both in the parent's units) and
// its pivot point.
Rect PlaceInParent(const UIRect* rect, const Rect& parent, Vec2& pivot) {
    if (rect == nullptr) {
        pivot = (parent.Min + parent.Max) * 0.5f;
        return parent;
    }
    const Vec2 span = parent.Max - parent.Min;
    const Vec2 anchorMin{parent.Min.x + span.x * rect->AnchorMin.x,
                         parent.Min.y + span.y * rect->AnchorMin.y};
    const Vec2 anchorMax{parent.Min.x + span.x * rect->AnchorMax.x,
                         parent.Min.y + span.y * rect->AnchorMax.y};
    const Vec2 size = anchorMax - anchorMin + rect->SizeDelta;
    pivot = Vec2{anchorMin.x + (anchorMax.x - anchorMin.x) * rect->Pivot.x,
                 anchorMin.y + (anchorMax.y - anchorMin.y) * rect->Pivot.y} +
            rect->AnchoredPosition;
    const Vec2 min{pivot.x - size.x * rect->Pivot.x, pivot.y - size.y * rect->Pivot.y};
    return {min, min + size};
}

void ApplyGroup(const SceneNode& node, UIPlacement& placement) {
    if (const auto* group = node.GetComponent<CanvasGroup>();
        group != nullptr && group->IsEnabled()) {
        placement.Alpha *= Clamp01(group->Alpha);
        placement.Interactable = placement.Interactable && group->Interactable;
        placement.BlocksRaycasts = placement.BlocksRaycasts && group->BlocksRaycasts;
    }
}

void Walk(const SceneNode& node, const Rect& parent, const Mat4& parentTransform,
          UIPlacement inherited, UIVisitor& visitor) {
    if (!node.IsActiveInHierarchy()) {
        return;
    }
    Vec2 pivot;
    const Rect own = PlaceInParent(node.GetComponent<UIRect>(), parent, pivot);
    // The node's scale works about its pivot and carries down to its children.
    const Vec3 scale = node.GetLocalScale();
    const Mat4 aboutPivot =
        Mat4::TRS({pivot.x, pivot.y, 0.0f}, Quat::Identity(), {scale.x, scale.y, 1.0f}) *
        Mat4::TRS({-pivot.x, -pivot.y, 0.0f}, Quat::Identity(), Vec3::One());
    UIPlacement placement = inherited;
    placement.Transform = parentTransform * aboutPivot;
    placement.Min = own.Min;
    placement.Max = own.Max;
    ApplyGroup(node, placement);
    if (!visitor.Enter(node, placement)) {
        return;
    }
    for (size_t i = 0; i < node.GetChildCount(); ++i) {
        Walk(node.GetChild(i), own, placement.Transform, placement, visitor);
    }
    visitor.Leave(node, placement);
}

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

UIPlacement PlaceWorldElement(const SceneNode& node) {
    Vec2 pivot;
    const Rect own = PlaceInParent(node.GetComponent<UIRect>(), Rect{}, pivot);
    UIPlacement placement;
    placement.Transform = node.GetLocalToWorld();
    placement.Min = own.Min;
    placement.Max = own.Max;
    for (const SceneNode* at = &node; at != nullptr; at = at->GetParent()) {
        ApplyGroup(*at, placement);
    }
    return placement;
}

bool IsUnderCanvas(const SceneNode& node) {
    for (const SceneNode* at = &node; at != nullptr; at = at->GetParent()) {
        if (at->GetComponent<Canvas>() != nullptr) {
            return true;
        }
    }
    return false;
}

} // namespace tintrove

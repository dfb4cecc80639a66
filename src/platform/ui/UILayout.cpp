#include "platform/ui/UILayout.h"

#include "platform/parts/Camera.h"
#include "platform/scene/SceneNode.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"

#include <vector>

namespace tintrove {

namespace {

Vec2 Scaled(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

} // namespace

std::optional<Vec2> UILayout::GetCanvasPoint(const SceneNode& node) {
    if (node.GetComponent<UIRect>() == nullptr) {
        return std::nullopt;
    }
    std::vector<const SceneNode*> chain;
    const Canvas* canvas = nullptr;
    for (const SceneNode* at = &node; at != nullptr; at = at->GetParent()) {
        if ((canvas = at->GetComponent<Canvas>()) != nullptr) {
            break;
        }
        chain.push_back(at);
    }
    if (canvas == nullptr) {
        return std::nullopt;
    }
    // Walking down from the canvas: the current rectangle in the current
    // node's own space, and the map from that space onto the canvas
    // (canvas point = Origin + local point * Scale).
    const Vec2 canvasSize = canvas->GetSize();
    Vec2 rectMin = canvasSize * -0.5f;
    Vec2 rectSize = canvasSize;
    Vec2 origin;
    Vec2 scale{1.0f, 1.0f};
    Vec2 pivotPoint;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const SceneNode& at = **it;
        const UIRect* rect = at.GetComponent<UIRect>();
        if (rect == nullptr) {
            continue;
        }
        const Vec2 anchorMin = rectMin + Scaled(rectSize, rect->AnchorMin);
        const Vec2 anchorMax = rectMin + Scaled(rectSize, rect->AnchorMax);
        const Vec2 size = anchorMax - anchorMin + rect->SizeDelta;
        pivotPoint =
            anchorMin + Scaled(anchorMax - anchorMin, rect->Pivot) + rect->AnchoredPosition;
        const Vec2 pivotOnCanvas = origin + Scaled(pivotPoint, scale);
        // The node's scale works about its pivot, on everything below it.
        const Vec3 localScale = at.GetLocalScale();
        scale = Scaled(scale, {localScale.x, localScale.y});
        origin = pivotOnCanvas - Scaled(pivotPoint, scale);
        rectMin = pivotPoint - Scaled(size, rect->Pivot);
        rectSize = size;
    }
    return origin + Scaled(pivotPoint, scale);
}

Vec2 UILayout::WorldToCanvasPoint(const Canvas& canvas, const Camera& camera, Vec3 world) {
    const Vec3 screen = camera.WorldToScreenPoint(world);
    return canvas.ScreenToCanvasPoint({screen.x, screen.y});
}

std::optional<Vec2> UILayout::GetPlaceOnCanvas(const SceneNode& node, const Canvas* canvas,
                                               const Camera* camera) {
    if (std::optional<Vec2> point = GetCanvasPoint(node)) {
        return point;
    }
    if (canvas == nullptr || camera == nullptr) {
        return std::nullopt;
    }
    return WorldToCanvasPoint(*canvas, *camera, node.GetPosition());
}

} // namespace tintrove

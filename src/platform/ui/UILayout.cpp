#include "platform/ui/UILayout.h"

#include "platform/scene/SceneNode.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"

#include <vector>

namespace tintrove {

UIRectBounds GetRectOnCanvas(const SceneNode& element, const Canvas& canvas) {
    std::vector<const UIRect*> chain;
    const SceneNode& canvasNode = canvas.GetNode();
    for (const SceneNode* node = &element; node != nullptr && node != &canvasNode;
         node = node->GetParent()) {
        if (const UIRect* rect = node->GetComponent<UIRect>()) {
            chain.push_back(rect);
        }
    }
    const Vec2 canvasSize = canvas.GetSize();
    UIRectBounds bounds{canvasSize * -0.5f, canvasSize, {0.0f, 0.0f}};
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const UIRect& rect = **it;
        const Vec2 anchorMin{bounds.Min.x + bounds.Size.x * rect.AnchorMin.x,
                             bounds.Min.y + bounds.Size.y * rect.AnchorMin.y};
        const Vec2 anchorMax{bounds.Min.x + bounds.Size.x * rect.AnchorMax.x,
                             bounds.Min.y + bounds.Size.y * rect.AnchorMax.y};
        const Vec2 size = anchorMax - anchorMin + rect.SizeDelta;
        const Vec2 pivot{anchorMin.x + (anchorMax.x - anchorMin.x) * rect.Pivot.x,
                         anchorMin.y + (anchorMax.y - anchorMin.y) * rect.Pivot.y};
        bounds.PivotPoint = pivot + rect.AnchoredPosition;
        bounds.Size = size;
        bounds.Min = {bounds.PivotPoint.x - size.x * rect.Pivot.x,
                      bounds.PivotPoint.y - size.y * rect.Pivot.y};
    }
    return bounds;
}

} // namespace tintrove

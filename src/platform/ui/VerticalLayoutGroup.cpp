/*
 * Restacks the rows from their current sizes on each call, overwriting their anchors, pivot and
 * position, so values set on a row by hand do not last.
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include "platform/scene/SceneNode.h"
#include "platform/ui/UIRect.h"

namespace tintrove {

void VerticalLayoutGroup::Arrange() {
    SceneNode& node = GetNode();
    float top = -PaddingTop;
    bool stacked = false;
    for (size_t i = 0; i < node.GetChildCount(); ++i) {
        SceneNode& child = node.GetChild(i);
        UIRect* rect = child.GetComponent<UIRect>();
        if (rect == nullptr || !child.IsActiveSelf() || !child.IsAlive()) {
            continue;
        }
        rect->AnchorMin = {0.5f, 1.0f};
        rect->AnchorMax = {0.5f, 1.0f};
        rect->Pivot = {0.5f, 1.0f};
        rect->AnchoredPosition = {0.0f, top};
        // With PaddingTop 10, Spacing 20 and two rows 50 tall, the rows stand at -10 and -80, top
        // ends at -150 and the height is 130.
        top -= rect->SizeDelta.y + Spacing;
        stacked = true;
    }
    if (UIRect* fit = FitRect.Get()) {
        // The last row's spacing is not part of the list.
        const float height = -top - (stacked ? Spacing : 0.0f);
        fit->SizeDelta.y = height + FitMargin;
    }
}

} // namespace tintrove

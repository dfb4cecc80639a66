// A UI rectangle with one placement for a portrait screen and another for a
// landscape one. The canvas above it puts the one that fits the screen into
// the node's UI rectangle whenever the screen turns or is resized, so a
// screen's layout can move its parts into side columns on a wide screen.
#pragma once

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneNode.h"
#include "platform/ui/UIRect.h"

namespace tintrove {

struct UIRectValues {
    Vec2 AnchorMin{0.5f, 0.5f};
    Vec2 AnchorMax{0.5f, 0.5f};
    Vec2 Pivot{0.5f, 0.5f};
    Vec2 AnchoredPosition;
    Vec2 SizeDelta{100.0f, 100.0f};

    static UIRectValues Of(const UIRect& rect) {
        return {rect.AnchorMin, rect.AnchorMax, rect.Pivot, rect.AnchoredPosition, rect.SizeDelta};
    }
    // Centred on `position` from `anchor` of the parent.
    static UIRectValues At(Vec2 anchor, Vec2 position, Vec2 size) {
        return {anchor, anchor, {0.5f, 0.5f}, position, size};
    }
    void ApplyTo(UIRect& rect) const {
        rect.AnchorMin = AnchorMin;
        rect.AnchorMax = AnchorMax;
        rect.Pivot = Pivot;
        rect.AnchoredPosition = AnchoredPosition;
        rect.SizeDelta = SizeDelta;
    }
};

class OrientedRect final : public Component {
public:
    UIRectValues Portrait;
    UIRectValues Landscape;

    void Apply(bool landscape) const {
        if (UIRect* rect = GetNode().GetComponent<UIRect>()) {
            (landscape ? Landscape : Portrait).ApplyTo(*rect);
        }
    }
};

// Keeps its UI rectangle on the part of the screen that the device leaves free
// of notches, rounded corners and system bars (the screen's safe area); the
// canvas above it sets its anchors whenever the screen changes.
class SafeAreaRect final : public Component {};

// Fills the whole screen from inside a safe-area rectangle straight under the
// canvas, so that a screen's own backdrop reaches under the notch while its
// parts keep clear of it; the canvas sets its anchors with the safe area's.
class ScreenFillRect final : public Component {};

} // namespace tintrove

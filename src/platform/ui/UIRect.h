// The rectangle of a UI element inside its parent's rectangle: anchors (as
// fractions of the parent), pivot, anchored position and size, in UI units.
// The node's local scale scales it about the pivot; its local rotation is not
// used by UI.
#pragma once

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

namespace tintrove {

class UIRect final : public Component {
public:
    Vec2 AnchorMin{0.5f, 0.5f};
    Vec2 AnchorMax{0.5f, 0.5f};
    Vec2 Pivot{0.5f, 0.5f};
    Vec2 AnchoredPosition;
    Vec2 SizeDelta{100.0f, 100.0f};

    // Fills the parent.
    void Stretch() {
        AnchorMin = {0.0f, 0.0f};
        AnchorMax = {1.0f, 1.0f};
        SizeDelta = {0.0f, 0.0f};
        AnchoredPosition = {0.0f, 0.0f};
    }
};

} // namespace tintrove

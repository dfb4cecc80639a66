// Moves its UI rectangle down by the cut-out offset once, when it starts.
#include "scene/SafeAreaUIAdjust.h"

#include "platform/scene/Scene.h"
#include "platform/ui/UIRect.h"

namespace tintrove {

void SafeAreaUIAdjust::OnStarted() {
    const Screen& screen = GetScene().GetScreen();
    const float offset =
        screen.SafeArea.Height == static_cast<float>(screen.Height) ? 0.0f : CutOutOffset;
    if (UIRect* rect = GetNode().GetComponent<UIRect>()) {
        rect->AnchoredPosition.y -= offset;
    }
}

} // namespace tintrove

#include "scene/MatchGroupAlpha.h"

#include "platform/scene/SceneNode.h"

namespace tintrove {

void MatchGroupAlpha::OnUpdate() {
    CanvasGroup* target = Target.Get();
    if (target == nullptr) {
        return;
    }
    const CanvasGroup* source = Source.Get();
    // A hidden source shows nothing, whatever its alpha says.
    const bool shown = source != nullptr && source->IsActiveAndEnabled();
    target->Alpha = shown ? source->Alpha : 0.0f;
    target->GetNode().SetActive(target->Alpha > 0.0f);
}

} // namespace tintrove

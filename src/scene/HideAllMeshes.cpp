// Switches off every mesh renderer under its node, inactive ones included.
#include "scene/HideAllMeshes.h"

#include "platform/parts/MeshRenderer.h"
#include "platform/scene/SceneNode.h"

namespace tintrove {

void HideAllMeshes::OnStarted() {
    for (MeshRenderer* renderer : GetNode().GetComponentsInChildren<MeshRenderer>(true)) {
        renderer->SetEnabled(false);
    }
}

} // namespace tintrove

// Keeps a world-space UI panel turned to the main camera: its forward axis
// points away from the camera every frame, so its readable side faces it.
#pragma once

#include "platform/base/Object.h"
#include "platform/parts/Camera.h"
#include "platform/scene/Component.h"
#include "platform/ui/Canvas.h"

namespace tintrove {

class LookAtMainCamera : public Component {
public:
    Ref<Camera> MainCamera;
    Ref<Canvas> MainCanvas;

protected:
    void OnStarted() override;
    void OnUpdate() override;
};

} // namespace tintrove

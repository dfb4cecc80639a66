#include "scene/LookAtMainCamera.h"

#include "platform/scene/Scene.h"

namespace tintrove {

namespace {

Camera* FindMainCamera(const Scene& scene) {
    for (size_t i = 0; i < scene.GetRootCount(); ++i) {
        for (Camera* camera : scene.GetRoot(i).GetComponentsInChildren<Camera>()) {
            if (camera->IsMain) {
                return camera;
            }
        }
    }
    return nullptr;
}

} // namespace

void LookAtMainCamera::OnStarted() {
    MainCamera = FindMainCamera(GetScene());
    MainCanvas = GetNode().GetComponent<Canvas>();
    if (MainCanvas) {
        MainCanvas->WorldCamera = MainCamera;
    }
}

void LookAtMainCamera::OnUpdate() {
    if (!MainCamera || !MainCanvas) {
        return;
    }
    SceneNode& panel = MainCanvas->GetNode();
    const Vec3 away = panel.GetPosition() - MainCamera->GetNode().GetPosition();
    // A panel exactly at the camera has no direction to face; it keeps its turn.
    if (away.Length() > 1e-5f) {
        panel.SetRotation(Quat::LookRotation(away, Vec3::Up()));
    }
}

} // namespace tintrove

// Finds the main camera once, gives it to the panel's canvas for picking, and
// turns the panel away from it every frame.
#include "scene/LookAtMainCamera.h"

#include "platform/scene/Scene.h"

namespace tintrove {

void LookAtMainCamera::OnStarted() {
    MainCamera = Camera::FindMain(GetScene());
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

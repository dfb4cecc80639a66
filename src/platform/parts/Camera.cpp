/*
 * Finds the scene's main camera and converts between world points and screen pixels. Both
 * directions build their matrices afresh from the node's position and rotation, the clipping
 * planes and the current screen size, so nothing has to be refreshed after a change.
 * WorldToScreenPoint goes through view and projection; ScreenPointToRay undoes the projection and
 * then applies the node's rotation.
 */
#include "platform/parts/Camera.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneNode.h"

namespace tintrove {

namespace {

// Depth first, parents before children, as the roots are ordered.
Camera* FindMainBelow(const SceneNode& node) {
    // An inactive node hides everything below it, so its children are not searched.
    if (!node.IsActiveInHierarchy()) {
        return nullptr;
    }
    if (Camera* camera = node.GetComponent<Camera>(); camera != nullptr && camera->IsMain) {
        return camera;
    }
    for (size_t i = 0; i < node.GetChildCount(); ++i) {
        if (Camera* found = FindMainBelow(node.GetChild(i))) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

Camera* Camera::FindMain(const Scene& scene) {
    for (size_t i = 0; i < scene.GetRootCount(); ++i) {
        if (Camera* camera = FindMainBelow(scene.GetRoot(i))) {
            return camera;
        }
    }
    return nullptr;
}

float Camera::GetPixelWidth() const {
    return static_cast<float>(GetScene().GetScreen().Width);
}

float Camera::GetPixelHeight() const {
    return static_cast<float>(GetScene().GetScreen().Height);
}

float Camera::GetAspect() const {
    const float height = GetPixelHeight();
    // A screen without height gets a square aspect, which avoids dividing by zero.
    return height > 0.0f ? GetPixelWidth() / height : 1.0f;
}

Mat4 Camera::GetWorldToCamera() const {
    return Mat4::WorldToView(GetNode().GetPosition(), GetNode().GetRotation());
}

Mat4 Camera::GetProjection() const {
    return Mat4::Perspective(FieldOfView, GetAspect(), NearClipPlane, FarClipPlane);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 view = GetWorldToCamera().MultiplyPoint3x4(world);
    const Vec3 clip = GetProjection().MultiplyPoint(view);
    // Maps -1..1 to 0..size: a clip x of 0.5 on a screen 1000 wide gives 750.
    return {(clip.x * 0.5f + 0.5f) * GetPixelWidth(), (clip.y * 0.5f + 0.5f) * GetPixelHeight(),
            view.z};
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
    // Back through the projection at the near plane, then out along the view.
    const float ndcX = GetPixelWidth() > 0.0f ? screen.x / GetPixelWidth() * 2.0f - 1.0f : 0.0f;
    const float ndcY = GetPixelHeight() > 0.0f ? screen.y / GetPixelHeight() * 2.0f - 1.0f : 0.0f;
    const Mat4 inverseProjection = GetProjection().Inverse();
    const Vec3 viewPoint = inverseProjection.MultiplyPoint({ndcX, ndcY, -1.0f});
    // Only rotated, so this is an offset from the camera's position, not yet a world point.
    const Vec3 direction = GetNode().GetRotation() * viewPoint;
    // The ray starts on the near plane, not at the camera; its constructor normalises the
    // direction.
    return {GetNode().GetPosition() + direction, direction};
}

} // namespace tintrove

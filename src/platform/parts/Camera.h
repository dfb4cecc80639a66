// A perspective camera: field of view, clipping planes and the screen it draws
// to. It turns world points into screen pixels (origin at the lower left, y up)
// and screen points into rays, as touch picking and UI placement need.
#pragma once

#include "platform/math/Mat4.h"
#include "platform/math/Ray.h"
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

namespace tintrove {

class Scene;

class Camera final : public Component {
public:
    float FieldOfView = 60.0f; // vertical, degrees
    float NearClipPlane = 0.3f;
    float FarClipPlane = 1000.0f;
    bool IsMain = true; // the scene's main camera

    // Width over height of the screen it draws to.
    float GetAspect() const;
    float GetPixelWidth() const;
    float GetPixelHeight() const;

    Mat4 GetWorldToCamera() const;
    Mat4 GetProjection() const;
    // x, y in screen pixels; z the distance in front of the camera (negative behind).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // The ray from the camera through a screen point (z ignored).
    Ray ScreenPointToRay(Vec3 screen) const;

    // The first active main camera in the scene's roots, in their order; null
    // when there is none.
    static Camera* FindMain(const Scene& scene);
};

} // namespace tintrove

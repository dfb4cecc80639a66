// The paint blast where a ring bursts on the picture: small paint spheres in
// the ring's colour fly out along short arcs and spread flat as they come
// down, then leave a paint splash behind and remove the blast.
#pragma once

#include "platform/base/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Vec.h"
#include "platform/parts/MeshRenderer.h"
#include "platform/scene/Component.h"

#include <vector>

namespace tintrove {

class RefGOManager;

class PaintBlastManager : public Component {
public:
    // One sphere's flight.
    struct BlastSphereProps {
        Vec3 StartPos;
        Vec3 TargetPos;
        // Height of the arc above the straight line.
        float TargetHeight = 0.0f;
        // The size it was given; it spreads flat from it as it comes down.
        Vec3 BaseScale = Vec3::One();
    };

    // Tuning stored with the template.
    float YOffset = -0.5f;
    float StartOffset = 0.5f;
    float ExpandDistance = 2.0f;
    Vec2 TargetHeightRange{0.5f, 0.6f};
    float BlastDuration = 0.3f;
    Vec2 ScaleRange{0.05f, 0.15f};
    Ref<RefGOManager> RGOM;
    std::vector<Ref<MeshRenderer>> SphereRenderers;
    std::vector<BlastSphereProps> SphereProps;
    float StartTime = 0.0f;
    ColorRGBA BlastColor;

    void Init(Ref<RefGOManager> rgom, ColorRGBA color);

protected:
    // Sizes the spheres.
    void OnCreated() override;
    // Plans the flights, after Init.
    void OnStarted() override;
    // Flies the spheres, or leaves the splash and ends the blast.
    void OnUpdate() override;

private:
    void Splash();
};

} // namespace tintrove

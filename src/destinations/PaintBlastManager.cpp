// A paint blast's flight: random sizes when it is made, random arcs planned
// before its first frame, parabolic flight for BlastDuration, then a splash of
// the same colour in its place.
#include "destinations/PaintBlastManager.h"

#include "core/Constants.h"
#include "core/MathParabola.h"
#include "hub/RefGOManager.h"
#include "platform/parts/ParticleEmitter.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneNode.h"

#include <algorithm>
#include <utility>

namespace tintrove {

// Nothing in the flight reads these two values; Splash takes both once the flight is over, so they
// must be set by then.
void PaintBlastManager::Init(Ref<RefGOManager> rgom, ColorRGBA color) {
    RGOM = std::move(rgom);
    BlastColor = color;
}

void PaintBlastManager::OnCreated() {
    Random& random = GetScene().GetRandom();
    SphereRenderers.clear();
    // One draw per sphere scales all three axes alike, so a sphere starts out round. OnStarted
    // later reads this size back as BaseScale.
    for (MeshRenderer* renderer : GetNode().GetComponentsInChildren<MeshRenderer>()) {
        SphereRenderers.emplace_back(renderer);
        const float s = random.Range(ScaleRange.x, ScaleRange.y);
        renderer->GetNode().SetLocalScale({s, s, s});
    }
}

void PaintBlastManager::OnStarted() {
    Random& random = GetScene().GetRandom();
    const Vec3 p = GetNode().GetPosition();
    // Entry i belongs to SphereRenderers[i], so the two lists must keep the same order.
    SphereProps.assign(SphereRenderers.size(), {});
    for (size_t i = 0; i < SphereProps.size(); ++i) {
        BlastSphereProps& props = SphereProps[i];
        // A sphere already gone keeps the default BaseScale but still takes its five draws, so the
        // arcs of the spheres after it don't change.
        if (const MeshRenderer* sphere = SphereRenderers[i].Get()) {
            props.BaseScale = sphere->GetNode().GetLocalScale();
        }
        // The draws are made in this order, five per sphere.
        const float dx = random.Range(-StartOffset, StartOffset);
        const float dz = random.Range(-StartOffset, StartOffset);
        props.StartPos = p + Vec3(dx, 0.0f, dz);
        const float ex = random.Range(-ExpandDistance, ExpandDistance);
        const float ez = random.Range(-ExpandDistance, ExpandDistance);
        // Measured from the shifted start, not the centre: with the default tuning a drop can land
        // up to 0.5 + 2.0 = 2.5 from the centre along x or z.
        props.TargetPos = props.StartPos + Vec3(ex, YOffset, ez);
        props.TargetHeight = random.Range(TargetHeightRange.x, TargetHeightRange.y);
    }
    StartTime = static_cast<float>(GetScene().GetClock().GetTime());
}

void PaintBlastManager::OnUpdate() {
    const float e = static_cast<float>(GetScene().GetClock().GetTime()) - StartTime;
    // A duration of zero or less goes straight to the splash, so the division below never sees
    // zero.
    if (e < BlastDuration) {
        const float t = e / BlastDuration;
        for (size_t i = 0; i < SphereRenderers.size() && i < SphereProps.size(); ++i) {
            if (MeshRenderer* sphere = SphereRenderers[i].Get()) {
                const BlastSphereProps& props = SphereProps[i];
                sphere->GetNode().SetPosition(
                    MathParabola::Parabola(props.StartPos, props.TargetPos, props.TargetHeight, t));
                // Over the last part of the arc the drop meets the picture and
                // spreads: wider and flatter, its paint kept.
                const float land = std::clamp((t - 0.72f) / 0.28f, 0.0f, 1.0f);
                // Smoothstep eases the spread in and out: at t = 0.86, land and q are both 0.5,
                // making the drop 1.4 times as wide and 0.575 times as high.
                const float q = land * land * (3.0f - 2.0f * land);
                const Vec3 b = props.BaseScale;
                // Scaled from BaseScale, not from the current scale, which would compound frame
                // after frame.
                sphere->GetNode().SetLocalScale(
                    {b.x * (1.0f + 0.8f * q), b.y * (1.0f - 0.85f * q), b.z * (1.0f + 0.8f * q)});
            }
        }
        return;
    }
    // Splash reads this node's position and scale, so it runs before the node is destroyed.
    Splash();
    GetScene().Destroy(GetNode());
}

void PaintBlastManager::Splash() {
    RefGOManager* hub = RGOM.Get();
    if (hub == nullptr || !hub->PaintExplosion) {
        GetScene().GetLog().Error("Missing paint explosion for the paint blast");
        return;
    }
    const Vec3 p = GetNode().GetPosition();
    // Only x and z follow the blast; the height is fixed.
    SceneNode& splash = GetScene().Instantiate(
        hub->PaintExplosion, nullptr, Vec3(p.x, Constants::PaintSplashYPos, p.z), Quat::Identity());
    splash.SetLocalScale(GetNode().GetLocalScale());
    if (auto* emitter = splash.GetComponentInChildren<ParticleEmitter>()) {
        emitter->StartColor = BlastColor;
    }
}

} // namespace tintrove

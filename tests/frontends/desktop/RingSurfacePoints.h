// Points of a ring's surface where a screenshot shows them: taken across the
// triangles of the ring's mesh as the renderer interpolates them, bent by the
// ring's soft body as the renderer bends it, and projected by the main camera
// of the same game played beside the screenshot. Only points facing the
// camera at least `minFacing` (the cosine of the angle) are kept: near 1 only
// what faces it squarely, never on a silhouette or hidden behind the ring.
#pragma once

#include "content/GameMeshes.h"
#include "platform/parts/Camera.h"
#include "platform/parts/SoftBodyDeformer.h"
#include "platform/scene/SceneNode.h"
#include "rings/RingManager.h"

#include <algorithm>
#include <vector>

namespace tintrove::screenshots {

struct RingSurfacePoint {
    Vec3 Local;  // on the mesh at rest
    Vec3 Normal; // the mesh's, at rest
    Vec2 Screen; // pixels, lower left origin
};

inline std::vector<RingSurfacePoint> RingSurfacePoints(const RingManager& ring,
                                                       const Camera& camera, float minFacing) {
    const MeshData& mesh = *GameMeshes().Ring;
    const SceneNode& node = ring.GetNode();
    const SoftBodyDeformer* deformer = node.GetComponent<SoftBodyDeformer>();
    const Vec3 eye = camera.GetNode().GetPosition();
    std::vector<RingSurfacePoint> points;
    constexpr int Steps = 6;
    for (size_t t = 0; t + 2 < mesh.Indices.size(); t += 3) {
        const MeshVertex& a = mesh.Vertices[mesh.Indices[t]];
        const MeshVertex& b = mesh.Vertices[mesh.Indices[t + 1]];
        const MeshVertex& c = mesh.Vertices[mesh.Indices[t + 2]];
        for (int i = 0; i <= Steps; ++i) {
            for (int j = 0; i + j <= Steps; ++j) {
                const float u = static_cast<float>(i) / Steps;
                const float v = static_cast<float>(j) / Steps;
                const float w = 1.0f - u - v;
                const Vec3 local = a.Position * u + b.Position * v + c.Position * w;
                const Vec3 normal = (a.Normal * u + b.Normal * v + c.Normal * w).Normalized();
                Vec3 bent = local;
                if (deformer != nullptr && !deformer->Sensors.empty()) {
                    const SoftBodySensor& sensor = deformer->Sensors.front();
                    const float s =
                        std::clamp((local - sensor.LocalPosition).Length() / sensor.Radius, 0.0f,
                                   1.0f);
                    bent = bent + sensor.LocalTranslationOffset * (1.0f - s * s * (3.0f - 2.0f * s));
                }
                const Vec3 world = node.TransformPoint(bent);
                if (Vec3::Dot(node.TransformDirection(normal).Normalized(),
                              (eye - world).Normalized()) < minFacing) {
                    continue;
                }
                const Vec3 screen = camera.WorldToScreenPoint(world);
                points.push_back({local, normal, {screen.x, screen.y}});
            }
        }
    }
    return points;
}

} // namespace tintrove::screenshots

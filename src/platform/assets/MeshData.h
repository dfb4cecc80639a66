// Triangle meshes as the renderer uploads them: interleaved vertices (position,
// normal, texture coordinate) and indices. Content builds them in code, and
// the parts that draw them share one copy of each. A mesh may name a coarser
// one of the same shape, which the renderer draws where the mesh is small on
// the screen.
#pragma once

#include "platform/math/Vec.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tintrove {

struct MeshVertex {
    Vec3 Position;
    Vec3 Normal;
    Vec2 UV;
};

struct MeshData {
    std::string Name; // for messages
    std::vector<MeshVertex> Vertices;
    std::vector<uint32_t> Indices; // three per triangle
    // Half the mesh's height along local y, which the bend and the jiggle use to
    // tell the top of a mesh from its bottom.
    float HalfHeight = 0.5f;
    // The distance from the mesh's origin to its farthest vertex.
    float Radius = 0.5f;
    // Drawn instead when the mesh's radius covers fewer screen pixels than
    // CoarserBelowPixels.
    std::shared_ptr<const MeshData> Coarser;
    float CoarserBelowPixels = 0.0f;
};

} // namespace tintrove

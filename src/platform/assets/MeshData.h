// Triangle meshes as the renderer uploads them: interleaved vertices (position,
// normal, texture coordinate) and indices. Content builds them in code; the
// renderer only knows them by name.
#pragma once

#include "platform/image/PixelImage.h"
#include "platform/math/Vec.h"

#include <cstdint>
#include <map>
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
    std::vector<MeshVertex> Vertices;
    std::vector<uint32_t> Indices; // three per triangle
    // Half the mesh's height along local y, which the bend and the jiggle use to
    // tell the top of a mesh from its bottom.
    float HalfHeight = 0.5f;
};

// A built-in image; a border above 0 makes it nine-sliced: that many image
// pixels at each edge keep their size (in UI units) while the middle stretches.
struct BuiltInSprite {
    std::shared_ptr<const PixelImage> Image;
    float Border = 0.0f;
};

// Everything the renderer draws by name: meshes for MeshRenderer::Mesh and the
// built-in images for sprites that carry a name but no pixels.
struct RenderAssets {
    std::map<std::string, MeshData> Meshes;
    std::map<std::string, BuiltInSprite> Sprites;
};

} // namespace tintrove

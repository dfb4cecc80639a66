// The vertices of a mesh as the game can read them: positions and normals in
// the mesh's own coordinates, one normal per vertex.
#pragma once

#include "platform/math/Vec.h"

#include <string>
#include <vector>

namespace tintrove {

struct MeshGeometry {
    std::string Name;
    std::vector<Vec3> Vertices;
    std::vector<Vec3> Normals;
};

} // namespace tintrove

// Draws the mesh's normals as debug lines every frame, from the mesh its node's
// filter held when the component started.
#include "scene/NormalsVisualizer.h"

#include "platform/parts/MeshFilter.h"
#include "platform/scene/Scene.h"

#include <algorithm>

namespace tintrove {

void NormalsVisualizer::OnStarted() {
    if (const MeshFilter* filter = GetNode().GetComponent<MeshFilter>()) {
        CurMesh = filter->Mesh;
    }
}

void NormalsVisualizer::OnUpdate() {
    if (CurMesh == nullptr) {
        return;
    }
    DebugLines& lines = GetScene().GetDebugLines();
    // A mesh with fewer normals than vertices draws the pairs it has.
    const size_t count = std::min(CurMesh->Vertices.size(), CurMesh->Normals.size());
    for (size_t i = 0; i < count; ++i) {
        const Vec3 vertex = CurMesh->Vertices[i];
        lines.DrawLine(vertex, vertex + CurMesh->Normals[i]);
    }
}

} // namespace tintrove

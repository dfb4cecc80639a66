// A development view of a mesh's normals: one debug line per vertex, from the
// vertex along its normal, in the mesh's own coordinates.
#pragma once

#include "platform/assets/MeshGeometry.h"
#include "platform/scene/Component.h"

#include <memory>

namespace tintrove {

class NormalsVisualizer : public Component {
public:
    std::shared_ptr<const MeshGeometry> CurMesh;

protected:
    void OnStarted() override;
    // The engine has no separate physics step; debug lines last one frame, so
    // drawing them every frame shows the same thing.
    void OnUpdate() override;
};

} // namespace tintrove

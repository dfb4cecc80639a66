// The geometry of a node's mesh, for the few parts that read vertices (the
// renderer draws by the mesh renderer's name and does not need it).
#pragma once

#include "platform/assets/MeshGeometry.h"
#include "platform/scene/Component.h"

#include <memory>

namespace tintrove {

class MeshFilter final : public Component {
public:
    std::shared_ptr<const MeshGeometry> Mesh;
};

} // namespace tintrove

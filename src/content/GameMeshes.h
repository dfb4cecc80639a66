// The game's procedural meshes (jelly torus ring, destination stand and its
// indicator, paint droplet), built in code so that no model file ships, once
// for the whole run; every part that draws one shares it.
#pragma once

#include "platform/assets/MeshData.h"

#include <memory>

namespace tintrove {

struct GameMeshSet {
    std::shared_ptr<const MeshData> Ring;
    std::shared_ptr<const MeshData> Stand;
    std::shared_ptr<const MeshData> Indicator;
    std::shared_ptr<const MeshData> Droplet;
};

const GameMeshSet& GameMeshes();

} // namespace tintrove

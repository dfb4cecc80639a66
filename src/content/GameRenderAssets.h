// The game's procedural meshes (jelly torus ring, destination stand and its
// indicator, paint droplet) with the built-in sprites, built in code so that no
// model or image file ships.
#pragma once

#include "platform/assets/MeshData.h"

namespace tintrove {

RenderAssets BuildGameRenderAssets();

} // namespace tintrove

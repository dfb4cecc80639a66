// The game's procedural meshes (jelly torus ring, destination stand and its
// indicator, paint droplet) and built-in sprites (floor tile, tile outline,
// round button), built in code so that no model or image file ships.
#pragma once

#include "platform/assets/MeshData.h"

namespace tintrove {

RenderAssets BuildGameRenderAssets();

// Built-in sprite names besides the mesh names the templates use.
namespace SpriteNames {
inline constexpr const char* TileOutline = "tile_outline";
inline constexpr const char* ButtonRound = "button_round";
inline constexpr const char* Panel = "panel_round";
} // namespace SpriteNames

} // namespace tintrove

// The game's procedural meshes (jelly torus ring, destination stand and its
// indicator, paint droplet and splat), built in code so that no model file ships, once
// for the whole run; every part that draws one shares it.
#pragma once

#include "core/Constants.h"
#include "platform/assets/MeshData.h"

#include <memory>

namespace tintrove {

// The ring's torus, 0.9 across and one ring height high: its tube's half
// height and half width, and the radius of the tube's middle.
inline constexpr float RingTubeHalfHeight = Constants::RingHeight * 0.5f;
inline constexpr float RingTubeHalfWidth = RingTubeHalfHeight * 1.15f;
inline constexpr float RingTubeMiddle = 0.45f - RingTubeHalfWidth;

// The stand's peg: its radius and the height of its top above the stand's
// base, below the top of the first ring that lands on it.
inline constexpr float StandPegRadius = 0.08f;
inline constexpr float StandPegTop = 0.17f;

struct GameMeshSet {
    std::shared_ptr<const MeshData> Ring;
    std::shared_ptr<const MeshData> Stand;
    std::shared_ptr<const MeshData> Indicator;
    std::shared_ptr<const MeshData> Droplet;
    std::shared_ptr<const MeshData> Splat; // a landed drop: flat, with a ragged edge
};

const GameMeshSet& GameMeshes();

} // namespace tintrove

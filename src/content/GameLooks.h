// The game's looks as data for the renderer: how each kind of surface is
// shaded (jelly rings, stands, paint) and the scene's palette, light and table.
#pragma once

#include "platform/parts/Shading.h"

#include <memory>

namespace tintrove {

class SceneNode;

struct GameShadingSet {
    std::shared_ptr<const Shading> Jelly; // glossy rings
    std::shared_ptr<const Shading> Stand; // the destinations' matte stands
    std::shared_ptr<const Shading> Paint; // wet paint droplets and blobs
};

// One set for the whole run, shared by every material of each kind.
const GameShadingSet& GameShadings();

// The colour properties every coloured material of the game carries: its
// colour and a dimmer shade of it.
inline constexpr const char* ColorProperty = "_Color";
inline constexpr const char* ColorDimProperty = "_ColorDim";

// The table, the light and the background, on the camera's node.
void AddGameEnvironment(SceneNode& cameraNode);

} // namespace tintrove

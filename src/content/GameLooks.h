// The game's looks as data for the renderer: how each kind of surface is
// shaded (jelly rings, stands, paint), the scene's light and table, and the
// symbol each colour shows for colour-blind play.
#pragma once

#include "content/SymbolSheet.h"
#include "platform/parts/Shading.h"

#include <memory>
#include <optional>
#include <string_view>

namespace tintrove {

class ColorSymbols;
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

// The symbol of a colour by its name in the colour names text, if it has one.
std::optional<SymbolShape> SymbolForColorName(std::string_view name);
// The colour symbols, on the camera's node and not shown until the setting
// says so: one for every colour of the colour names text whose name has one,
// in ink of the other tone from the colour.
ColorSymbols& AddColorSymbols(SceneNode& cameraNode, std::string_view colorNamesText);

} // namespace tintrove

// Where the player sees a thing on the screen, so that the page's tests can
// touch it as a player would: a UI element's centre (with its label, if it
// has one) and a board cell's centre, in screen pixels with y up.
#pragma once

#include "content/GameScene.h"
#include "platform/math/Vec.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tintrove {

class Scene;

struct ScreenSpot {
    Vec2 Point;
    std::string Text; // the element's label, or its first child's
};

// `path` names the node from its canvas ("MainCanvas/MainMenu/Play"); none
// when there is no such node or it is not shown.
std::optional<ScreenSpot> FindUiSpot(const Scene& scene, const std::string& path);
// None when no board is built or the cell is off it.
std::optional<Vec2> FindCellSpot(const GameSceneRefs& refs, int32_t x, int32_t y);

} // namespace tintrove

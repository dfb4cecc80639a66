// The shapes of the colour symbols and the sheet the renderer draws them from:
// each shape a distance field in a cell of its own, so that it stays sharp at
// any size, on a ring, on a stand or on a swatch of the rules popup.
#pragma once

#include "platform/assets/Sprite.h"
#include "platform/math/Vec.h"

#include <cstdint>

namespace tintrove {

enum class SymbolShape : int32_t {
    Circle,
    Triangle,
    Square,
    Star,
    Plus,
    Diamond,
    Heart,
    Moon,
    Cross,
    Ring,
    Hourglass,
};
inline constexpr int32_t SymbolShapeCount = 11;

inline constexpr int32_t SymbolSheetColumns = 4;
inline constexpr int32_t SymbolSheetRows = 3;
inline constexpr int32_t SymbolCellPixels = 64;
// The sheet's alpha is 0.5 at a shape's edge, 1 this many pixels inside it and
// 0 as far outside.
inline constexpr float SymbolFieldReach = 10.0f;

// The shape's signed distance at `p` (negative inside), in pixels of a cell
// centred on the shape with up as +y; every shape lies within 26 pixels of the
// centre, leaving its cell's margin to the line drawn round it.
float SymbolDistance(SymbolShape shape, Vec2 p);

// Shape n in cell n, row by row from the top left; painted once a run.
const Sprite& SymbolSheet();

} // namespace tintrove

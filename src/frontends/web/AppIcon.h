// The game's app icon, drawn in code at any size: a stack of three rings on
// the table's colour. The build draws it at the sizes browsers and home
// screens ask for, so no image file has to be kept in step with the game.
#pragma once

#include "platform/image/PixelImage.h"

#include <cstdint>

namespace tintrove {

enum class AppIconShape {
    // A rounded tile with clear corners, for browsers that show the icon as it is.
    Tile,
    // The whole square filled, the rings inside the middle circle of 80 % of
    // the side, for launchers that cut their own shape out of it.
    FullBleed,
};

// The table's colour behind the board: the icon's background and the
// installed app's theme colour.
constexpr Rgba32 AppIconBackground{233, 223, 213, 255};

PixelImage DrawAppIcon(int32_t size, AppIconShape shape);

} // namespace tintrove

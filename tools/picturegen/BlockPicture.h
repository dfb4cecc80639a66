// A level's target picture drawn from its end layout: 100 pixels per cell,
// each coloured cell a rounded, shaded block with a darker outline, cells
// without a colour left transparent; row 0 of the board is the picture's top.
#pragma once

#include "core/LevelMetadata.h"
#include "platform/image/PixelImage.h"

namespace tintrove {

inline constexpr int CellPixels = 100;

void DrawBlock(PixelImage& image, int cellX, int cellY, Rgba32 color);
PixelImage DrawEndLayout(const LevelMetadata& level);

} // namespace tintrove

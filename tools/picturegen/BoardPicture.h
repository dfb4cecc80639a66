// A level's picture made from one illustration: cropped to what it shows,
// fitted into the board's rectangle and read at the board's resolution as an
// end layout in the palette's colours (each cell the colour most of its
// pixels are nearest to; a cell mostly transparent stays without colour).
#pragma once

#include "platform/image/PixelImage.h"

#include <cstdint>
#include <vector>

namespace tintrove {

struct BoardPicture {
    PixelImage Picture;                           // columns × rows cells of pixelsPerCell
    std::vector<std::vector<uint32_t>> EndLayout; // [x][y], packed palette colour or 0
};

// The smallest rectangle holding every pixel more than faintly visible.
PixelImage CropToContent(const PixelImage& art);

// Catmull-Rom resampling of premultiplied colour, widened when shrinking.
PixelImage Resample(const PixelImage& source, int32_t width, int32_t height);

// The art scaled to fit the board, centred; row 0 of the layout is the top.
// No colour is left on a single cell.
BoardPicture MakeBoardPicture(const PixelImage& art, int32_t columns, int32_t rows,
                              int32_t pixelsPerCell);

} // namespace tintrove

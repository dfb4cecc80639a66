// The largest level the game takes. A level text can announce any size, but a
// board, rule list or move count beyond these is refused when it is read, so
// no later part of the game is asked to build, draw or count it.
#pragma once

#include <cstdint>

namespace tintrove::LevelLimits {

// Columns and rows each. The picture mask costs 100 x 100 pixels per cell, in
// memory and again on the GPU: 16 x 16 cells is 10 MB each, where 32 x 32
// would be 41 MB each, too much for a phone browser's heap; and 16 cells
// across a phone's width are about as small as a fingertip still hits.
inline constexpr int32_t MaxGridSide = 16;
// Rules as announced by the text; the popup shows a repeated rule once.
inline constexpr int32_t MaxMixingRules = 256;
// A best count is a move count a player can reach; this keeps every count the
// game derives from it (the stars' thresholds, the move allowance) in range.
inline constexpr int32_t MaxBestMovesCount = 9999;
// A level text of the largest board with the most rules is about 15 kB.
inline constexpr int64_t MaxLevelTextBytes = int64_t{1} << 20;
// A level's picture shows through the mask, 100 pixels per cell: one with a
// side longer than the largest board's mask is only waste, and this keeps a
// decoded picture at most 10 MB, as the mask. The shipped ones are 224 pixels
// along the board's longer side, a few kB each; a file of the cap's size
// stored without compression is 10 MB.
inline constexpr int32_t MaxPictureSide = MaxGridSide * 100;
inline constexpr int64_t MaxPictureFileBytes = int64_t{16} << 20;

} // namespace tintrove::LevelLimits

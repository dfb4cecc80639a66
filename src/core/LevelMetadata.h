// One level as read from its text: board size, the packed colour of every
// cell at the start and in the finished picture, the designer's best move
// count and the level's mixing rules.
#pragma once

#include "core/ColorMixingRule.h"

#include <cstdint>
#include <vector>

namespace tintrove {

// Packed colours indexed [x][y]: GridXSize columns of GridYSize cells each;
// `Types::UnknownRing` (0) marks a cell without a ring.
using LevelGrid = std::vector<std::vector<uint32_t>>;

struct LevelMetadata {
    int32_t GridXSize = 0;
    int32_t GridYSize = 0;
    LevelGrid StartGridData;
    LevelGrid EndGridData;
    int32_t BestMovesCount = 0;
    // In text order; empty when the text carries no rule block.
    std::vector<ColorMixingRule> MixingRules;

    friend bool operator==(const LevelMetadata&, const LevelMetadata&) = default;
};

} // namespace tintrove

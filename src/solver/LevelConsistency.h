// Checks a level's data can add up before any search: every ring must end in a
// destination, so the end layout needs a cell for each ring, every end colour
// must be a start colour or made by the rules from them, and a colour no rule
// touches must end on exactly as many cells as it has rings.
#pragma once

#include "core/LevelMetadata.h"

#include <string>
#include <vector>

namespace tintrove {

// One line per problem found; empty when the level is consistent.
std::vector<std::string> FindLevelInconsistencies(const LevelMetadata& level);

} // namespace tintrove

// The rule a level's colours keep: every two colours a player meets in one
// level (on the board at the start, in the finished picture or in a mixing
// rule) differ by at least 20 (CIEDE2000) for normal vision and by at least 12
// for each simulated dichromacy.
#pragma once

#include "core/LevelMetadata.h"
#include "palette/ColorVision.h"

#include <optional>
#include <string>
#include <vector>

namespace tintrove {

double MinColorDifference(Vision vision);

// Every packed colour of the level's start, end and rules, each once, in
// increasing order; 0 (no ring) is not a colour.
std::vector<uint32_t> LevelColors(const LevelMetadata& level);

struct ColorPair {
    uint32_t First = 0;
    uint32_t Second = 0;
    double Difference = 0.0;
};

// The two colours that look most alike to `vision`; nullopt for fewer than two.
std::optional<ColorPair> ClosestColorPair(const std::vector<uint32_t>& colors, Vision vision);

// One line per vision whose closest pair breaks the rule; empty when the level keeps it.
std::vector<std::string> FindColorClashes(const LevelMetadata& level);

} // namespace tintrove

// What `tintrove check` tells of each level's difficulty: the measure of
// every proven level, taken on several threads, and the levels of the play
// order that stand out above the ones played just before them.
#pragma once

#include "core/LevelFiles.h"
#include "solver/Difficulty.h"
#include "solver/Solver.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tintrove {

// The difficulty of each level whose search proved its optimum, in the
// order given; none for the others.
std::vector<std::optional<DifficultyReport>>
MeasureEveryLevel(const std::vector<const LevelFiles*>& files,
                  const std::vector<std::optional<SolveResult>>& solved);

// One warning line per spike of the play order (names and scores in play
// order, a level with no score left out), then a line that counts them;
// nothing when no level has a score.
void WriteDifficultySpikes(const std::vector<std::string>& names,
                           const std::vector<std::optional<double>>& scores, std::ostream& out);

} // namespace tintrove

// Reads the board as it stands into the rules model's terms, so a search can
// start from it: every cell's stack bottom first, the neighbour its last stack
// came from and where its merged rings go, and which destinations have
// collected. Only a board at rest is a position of the rules.
#pragma once

#include "solver/BoardModel.h"

#include <optional>
#include <string>

namespace tintrove {

class AllDestinationsManager;
class RingsGridManager;

// The position, or nullopt with `error` saying what the model cannot hold (a
// board of another size, a colour the level does not know, a flip source that
// is not a neighbour).
std::optional<BoardModel> ReadRingsGridPosition(const RingsGridManager& board,
                                                const AllDestinationsManager& destinations,
                                                const SolverLevel& level, std::string& error);

} // namespace tintrove

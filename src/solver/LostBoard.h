// A quick proof that a board can never be cleared, for the states the full
// search would otherwise have to exhaust: rings stuck for good in stacks that
// no destination will ever take.
#pragma once

#include "solver/BoardModel.h"

namespace tintrove {

// True only when no sequence of moves from `board` empties it. False says
// nothing: the board may or may not be won.
bool IsProvedLost(const BoardModel& board);

} // namespace tintrove

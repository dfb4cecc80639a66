#include "solver/LostBoard.h"

#include <bit>

namespace tintrove {

// Why the proofs hold. Call a cell sourced when its flip source is set.
//
// (1) A sourced cell's stack is a single colour after every move, if it was
// before. A cell resolves only when rings land on it (which makes it sourced)
// or come back to it. Its resolution merges until no neighbouring pair mixes;
// then either no two neighbours differ, or an unmixable pair is left and,
// being sourced, it sends every ring unlike its bottom back, keeping one
// colour. A cell that does not resolve keeps its stack, and a collection only
// takes rings off the top. During a resolution the bottom ring changes only by
// a merge placed at the bottom; sending rings back keeps it.
//
// (2) Call a cell live when it holds rings or is reached by following flip
// sources from one that does. If every live cell is sourced, that stays true
// after every move. Rings land on the target, which becomes sourced and
// points at the mover, live before the move; rings sent back go to the flip
// source of a cell that resolves, along the chain from cells that held rings
// or from the mover, so to cells live before the move. The only flip source
// a move sets points at a cell live before it, so every cell live after the
// move was live before or is the target: all sourced.
//
// Rings leave the board only in a collection, which takes a resting stack
// whose bottom colour has a destination still waiting; a destination that has
// collected never waits again.
namespace {

bool WaitedFor(const BoardModel& board, uint8_t color) {
    const int8_t destination = board.GetLevel().DestinationOf[color];
    return destination >= 0 && !board.IsCollected(static_cast<size_t>(destination));
}

bool IsOneColour(const BoardModel::Cell& cell) {
    for (int i = 1; i < cell.Count; ++i) {
        if (cell.Rings[static_cast<size_t>(i)] != cell.Bottom()) {
            return false;
        }
    }
    return true;
}

// With (1) and (2) holding now, every stack of every later resting board is a
// single colour. A ring whose colour mixes with none keeps that colour for
// ever (a merge changes only the two rings of a pair that mixes); when no
// destination waits for that colour, its stack, all that colour, is never
// taken: the ring never leaves.
bool RingsOfAColourNoneTakes(const BoardModel& board, uint64_t occupied) {
    const SolverLevel& level = board.GetLevel();
    // The cheap look first: a stack whose bottom is such a colour.
    bool stuck = false;
    for (uint64_t rest = occupied; rest != 0 && !stuck; rest &= rest - 1) {
        const uint8_t bottom = board.GetCell(std::countr_zero(rest)).Bottom();
        stuck = level.NeverMixes[bottom] && !WaitedFor(board, bottom);
    }
    if (!stuck) {
        return false;
    }
    uint64_t checked = 0;
    for (uint64_t rest = occupied; rest != 0; rest &= rest - 1) {
        const auto index = static_cast<int32_t>(std::countr_zero(rest));
        if (!IsOneColour(board.GetCell(index))) {
            return false;
        }
        // Every cell along the chain of flip sources must be sourced.
        for (int32_t at = index; ((checked >> at) & 1u) == 0;) {
            checked |= uint64_t{1} << at;
            const uint8_t source = board.GetCell(at).FlipSource;
            if (source == BoardModel::NoSource) {
                return false;
            }
            at = board.Neighbour(at, static_cast<ModelDirection>(source));
            if (at < 0) {
                return false;
            }
        }
    }
    return true;
}

// (3) Say every merge of the level makes a sealed colour, no destination waits
// for any of them, and a sourced cell holds a stack all of a sealed colour
// that no destination waits for. Call such colours stuck. Then after any move
// some sourced cell holds a stack all of a stuck colour. If that stack moves,
// it can only go onto an empty cell or a stack of its own colour (no rule
// pairs a sealed colour with another), and its target, sourced, starts with a
// stuck bottom; a stack lands on it only if that stack's bottom is its colour,
// and rings that land or come back go on top, keeping its bottom. In each case its bottom changes only by
// a merge, which makes a stuck colour, and it ends one colour (1). Otherwise
// it stays as it was and, stuck, is never collected. So the board never
// empties.
bool AStackOfAColourForGood(const BoardModel& board, uint64_t occupied) {
    const SolverLevel& level = board.GetLevel();
    if (!level.EveryMixSealed) {
        return false;
    }
    for (const uint8_t mix : level.MixResults) {
        if (WaitedFor(board, mix)) {
            return false;
        }
    }
    for (uint64_t rest = occupied; rest != 0; rest &= rest - 1) {
        const auto index = static_cast<int32_t>(std::countr_zero(rest));
        const BoardModel::Cell& cell = board.GetCell(index);
        if (cell.FlipSource != BoardModel::NoSource && level.Sealed[cell.Bottom()] &&
            !WaitedFor(board, cell.Bottom()) && IsOneColour(cell)) {
            return true;
        }
    }
    return false;
}

} // namespace

bool IsProvedLost(const BoardModel& board) {
    // Both proofs need a colour that never mixes and that no destination
    // waits for.
    if (!board.GetLevel().UnchangingColorUntaken && board.GetCollectedMask() == 0) {
        return false;
    }
    uint64_t occupied = 0;
    for (int32_t index = 0; index < board.GetLevel().CellCount(); ++index) {
        occupied |= static_cast<uint64_t>(board.GetCell(index).Count > 0) << index;
    }
    return RingsOfAColourNoneTakes(board, occupied) || AStackOfAColourForGood(board, occupied);
}

} // namespace tintrove

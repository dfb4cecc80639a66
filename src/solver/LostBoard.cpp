#include "solver/LostBoard.h"

#include <bit>

namespace tintrove {

// Why the proof holds. Call a cell sourced when its flip source is set.
//
// (1) A sourced cell's stack is a single colour after every move, if it was
// before. A cell resolves only when rings land on it (which makes it sourced)
// or come back to it. Its resolution merges until no neighbouring pair mixes;
// then either no two neighbours differ, or an unmixable pair is left and,
// being sourced, it sends every ring unlike its bottom back, keeping one
// colour. A cell that does not resolve keeps its stack, and a collection only
// takes rings off the top.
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
// With (1) and (2) holding now, every stack of every later resting board is a
// single colour. A ring whose colour mixes with none keeps that colour for
// ever (a merge changes only the two rings of a pair that mixes), and rings
// leave the board only in a collection, which takes a resting stack whose
// bottom colour has a destination still waiting. So when such a ring's colour
// has no destination waiting, its stack, all that colour, is never taken:
// the ring never leaves, and the board is never empty.
bool IsProvedLost(const BoardModel& board) {
    const SolverLevel& level = board.GetLevel();
    uint64_t occupied = 0;
    for (int32_t index = 0; index < level.CellCount(); ++index) {
        occupied |= static_cast<uint64_t>(board.GetCell(index).Count > 0) << index;
    }
    bool stuck = false;
    uint64_t checked = 0;
    for (uint64_t rest = occupied; rest != 0; rest &= rest - 1) {
        const auto index = static_cast<int32_t>(std::countr_zero(rest));
        const BoardModel::Cell& cell = board.GetCell(index);
        const uint8_t bottom = cell.Bottom();
        for (int i = 1; i < cell.Count; ++i) {
            if (cell.Rings[static_cast<size_t>(i)] != bottom) {
                return false;
            }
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
        const int8_t destination = level.DestinationOf[bottom];
        stuck |= level.NeverMixes[bottom] &&
                 (destination < 0 || board.IsCollected(static_cast<size_t>(destination)));
    }
    return stuck;
}

} // namespace tintrove

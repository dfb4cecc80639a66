#include "solver/LostBoard.h"

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>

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

// The cells that hold rings, in order; a stack holds a ring at least.
struct Stacks {
    std::array<int32_t, SolverLevel::MaxRings> Cells;
    size_t Count = 0;
};

// (4) A ring's colour changes only in a merge, which gives both rings of a
// pair of two colours the colour their rule makes. So every colour a ring will
// ever have is one on the board now or one that mixes of such colours make,
// and so on. A destination takes only a stack whose bottom ring has its
// colour; one whose colour can never be made never collects, and as the
// waiting destinations take exactly the rings on the board between them, the
// rings it would take never leave.
bool AColourNoneCanMake(const BoardModel& board, const Stacks& stacks) {
    const SolverLevel& level = board.GetLevel();
    uint64_t made = 0;
    for (size_t i = 0; i < stacks.Count; ++i) {
        const BoardModel::Cell& cell = board.GetCell(stacks.Cells[i]);
        for (int r = 0; r < cell.Count; ++r) {
            made |= uint64_t{1} << cell.Rings[static_cast<size_t>(r)];
        }
    }
    uint64_t needed = 0;
    for (size_t d = 0; d < level.Destinations.size(); ++d) {
        needed |= board.IsCollected(d) ? 0 : uint64_t{1} << level.Destinations[d].Color;
    }
    for (uint64_t before = 0; (needed & ~made) != 0 && before != made;) {
        before = made;
        for (uint64_t a = before; a != 0; a &= a - 1) {
            const std::array<uint8_t, SolverLevel::MaxColors>& mixes =
                level.MixTo[static_cast<size_t>(std::countr_zero(a))];
            for (uint64_t b = before; b != 0; b &= b - 1) {
                const uint8_t mix = mixes[static_cast<size_t>(std::countr_zero(b))];
                made |= mix != SolverLevel::NoMix ? uint64_t{1} << mix : 0;
            }
        }
    }
    return (needed & ~made) != 0;
}

// With (1) and (2) holding now, every stack of every later resting board is a
// single colour. A ring whose colour mixes with none keeps that colour for
// ever (a merge changes only the two rings of a pair that mixes); when no
// destination waits for that colour, its stack, all that colour, is never
// taken: the ring never leaves.
bool RingsOfAColourNoneTakes(const BoardModel& board, const Stacks& stacks) {
    const SolverLevel& level = board.GetLevel();
    // The cheap look first: a stack whose bottom is such a colour.
    bool stuck = false;
    for (size_t i = 0; i < stacks.Count && !stuck; ++i) {
        const uint8_t bottom = board.GetCell(stacks.Cells[i]).Bottom();
        stuck = level.NeverMixes[bottom] && !WaitedFor(board, bottom);
    }
    if (!stuck) {
        return false;
    }
    std::bitset<SolverLevel::MaxCells> checked;
    for (size_t i = 0; i < stacks.Count; ++i) {
        const int32_t index = stacks.Cells[i];
        if (!IsOneColour(board.GetCell(index))) {
            return false;
        }
        // Every cell along the chain of flip sources must be sourced.
        for (int32_t at = index; !checked[static_cast<size_t>(at)];) {
            checked[static_cast<size_t>(at)] = true;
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
// and rings that land or come back go on top, keeping its bottom. In each case its bottom changes
// only by a merge, which makes a stuck colour, and it ends one colour (1). Otherwise it stays as it
// was and, stuck, is never collected. So the board never empties.
bool AStackOfAColourForGood(const BoardModel& board, const Stacks& stacks) {
    const SolverLevel& level = board.GetLevel();
    if (!level.EveryMixSealed) {
        return false;
    }
    for (const uint8_t mix : level.MixResults) {
        if (WaitedFor(board, mix)) {
            return false;
        }
    }
    for (size_t i = 0; i < stacks.Count; ++i) {
        const BoardModel::Cell& cell = board.GetCell(stacks.Cells[i]);
        if (cell.FlipSource != BoardModel::NoSource && level.Sealed[cell.Bottom()] &&
            !WaitedFor(board, cell.Bottom()) && IsOneColour(cell)) {
            return true;
        }
    }
    return false;
}

// (5) Say no colour a merge makes ever merges again, and every stack on the
// board is one colour. Then every stack of every later resting board is one
// colour. A move lands a stack all b on one all a (or on an empty cell, or on
// its own colour: one colour at once). If a and b merge into nothing, every b
// goes back. Otherwise the pair where they meet merges into m, m m goes to
// one end, and the scan meets the a/b boundary again until one of the two runs
// out, as m merges with nothing: the stack is a^r then m^2k (merged to the
// top) or m^2k then a^r or b^r (to the bottom), and what differs from the
// bottom, one colour, goes back. It goes back to the mover, which the move
// has just emptied, so that cell holds one colour and sends nothing on. A
// collection takes the top of a stack and leaves it one colour.
//
// So a destination takes k rings all of its colour c, all on the board at
// once. A ring of a colour that never merges keeps it and only ever meets
// rings of its own colour in a stack: when no destination waits for it, or
// more of it are on the board than its destination takes (a colour that never
// merges only grows in number), some never leave. A colour that merges only
// loses rings, unless merges make it; the colours they are made of are not
// made by any merge (those never merge again), so each merge making c uses two
// rings, of two different colours, of those on the board now that a rule
// makes into c: at most min(all / 2, all - the most of one colour) merges.
// When even then fewer than k rings of c can ever be on the board, the
// destination never takes them.
bool TooFewOrTooManyOfAColour(const BoardModel& board, const Stacks& stacks) {
    const SolverLevel& level = board.GetLevel();
    for (const uint8_t mix : level.MixResults) {
        if (!level.NeverMixes[mix]) {
            return false;
        }
    }
    std::array<int32_t, SolverLevel::MaxColors> count{};
    for (size_t i = 0; i < stacks.Count; ++i) {
        const BoardModel::Cell& cell = board.GetCell(stacks.Cells[i]);
        if (!IsOneColour(cell)) {
            return false;
        }
        count[cell.Bottom()] += cell.Count;
    }
    const size_t colours = level.Palette.size();
    for (size_t c = 1; c < colours; ++c) {
        if (count[c] == 0 || !level.NeverMixes[c]) {
            continue;
        }
        const int8_t d = level.DestinationOf[c];
        if (d < 0 || board.IsCollected(static_cast<size_t>(d)) ||
            count[c] > level.Destinations[static_cast<size_t>(d)].RingsCount) {
            return true;
        }
    }
    for (size_t d = 0; d < level.Destinations.size(); ++d) {
        if (board.IsCollected(d)) {
            continue;
        }
        const uint8_t c = level.Destinations[d].Color;
        int32_t sources = 0;
        int32_t most = 0;
        for (size_t a = 1; a < colours; ++a) {
            bool makes = false;
            for (size_t b = 1; b < colours && !makes; ++b) {
                makes = level.MixTo[a][b] == c;
            }
            if (makes) {
                sources += count[a];
                most = std::max(most, count[a]);
            }
        }
        const int32_t merges = std::min(sources / 2, sources - most);
        if (count[c] + 2 * merges < level.Destinations[d].RingsCount) {
            return true;
        }
    }
    return false;
}

} // namespace

bool IsProvedLost(const BoardModel& board) {
    Stacks stacks;
    for (int32_t index = 0; index < board.GetLevel().CellCount(); ++index) {
        if (board.GetCell(index).Count > 0 && stacks.Count < stacks.Cells.size()) {
            stacks.Cells[stacks.Count++] = index;
        }
    }
    if (AColourNoneCanMake(board, stacks) || TooFewOrTooManyOfAColour(board, stacks)) {
        return true;
    }
    // The other proofs need a colour that never mixes and that no destination
    // waits for.
    if (!board.GetLevel().UnchangingColorUntaken && board.GetCollectedMask() == 0) {
        return false;
    }
    return RingsOfAColourNoneTakes(board, stacks) || AStackOfAColourForGood(board, stacks);
}

} // namespace tintrove

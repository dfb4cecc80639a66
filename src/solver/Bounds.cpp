#include "solver/Bounds.h"

#include <algorithm>
#include <bit>

namespace tintrove {

// What every bound here rests on. Follow the rings as tokens: a move carries
// every token of one cell to a neighbour, rings sent back go from a cell to
// its flip source (a neighbour that once held a stack, so a playable cell),
// merges change colours but never where a token is, and a collection takes
// tokens off the board. So a token only ever steps between neighbouring
// playable cells.
//
// Call it a fill when a cell goes from no ring to some, and an emptying when
// it goes back. A move empties exactly its source (the source must hold rings,
// and landings, merges and returns never take a cell's last ring: a cell that
// sends rings back keeps those like its bottom); besides moves only
// collections empty cells, at most one each, and a destination collects once.
// At the end every cell is empty, so emptyings = occupied cells now + fills:
//
//     moves = occupied - emptying collections + fills
//           >= occupied - waiting destinations + fills.
//
// Each bound below is that, with a count of fills every win must still make.
// A fill happens on each visit a token makes to a cell that is empty now, and
// visits to different cells are different fills; so the fills are at least
// the number of cells, empty now, that some token must still visit.
//
// Every stack at rest is one that no destination takes as it is (the
// collection pass has run), so it must still change: it moves, or rings land
// on it or come back to it. Each of these needs a neighbour that holds rings
// at that moment (its own move fills the cell it lands on when that is empty).
namespace {

bool Takes(const SolverLevel& level, const BoardModel& board, const BoardModel::Cell& cell) {
    const int8_t d = level.DestinationOf[cell.Bottom()];
    return d >= 0 && !board.IsCollected(static_cast<size_t>(d)) &&
           level.Destinations[static_cast<size_t>(d)].RingsCount <= cell.Count;
}

bool IsOneColour(const BoardModel::Cell& cell) {
    for (int i = 1; i < cell.Count; ++i) {
        if (cell.Rings[static_cast<size_t>(i)] != cell.Bottom()) {
            return false;
        }
    }
    return true;
}

} // namespace

LevelBounds::LevelBounds(const SolverLevel& level, uint32_t kinds)
    : Level(&level), Kinds(kinds), IndexOf(static_cast<size_t>(level.CellCount()), -1) {
    for (int32_t cell = 0; cell < level.CellCount(); ++cell) {
        if (!level.Blocked[static_cast<size_t>(cell)]) {
            IndexOf[static_cast<size_t>(cell)] = static_cast<int8_t>(CellOf.size());
            CellOf.push_back(cell);
        }
    }
    const size_t n = CellOf.size();
    if (n > MaxDense) {
        // Cells are sets of bits in one word here; a larger board gets only
        // the count of its stacks.
        Kinds = 0;
        return;
    }
    Around.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        for (const int16_t next : level.Neighbours[static_cast<size_t>(CellOf[i])]) {
            if (next >= 0 && IndexOf[static_cast<size_t>(next)] >= 0) {
                Around[i] |= uint64_t{1} << IndexOf[static_cast<size_t>(next)];
            }
        }
    }
    Distance.assign(n, std::vector<uint8_t>(n, NoWay));
    for (size_t from = 0; from < n; ++from) {
        uint64_t seen = uint64_t{1} << from;
        uint64_t ring = seen;
        for (uint8_t steps = 0; ring != 0; ++steps) {
            uint64_t next = 0;
            for (uint64_t rest = ring; rest != 0; rest &= rest - 1) {
                const auto at = static_cast<size_t>(std::countr_zero(rest));
                Distance[from][at] = steps;
                next |= Around[at];
            }
            ring = next & ~seen;
            seen |= next;
        }
    }
    for (size_t a = 1; a < level.Palette.size(); ++a) {
        for (size_t b = 1; b < level.Palette.size(); ++b) {
            MeetsWith[a] |= static_cast<uint64_t>(level.CanMix[a][b]) << b;
        }
    }
}

void LevelBounds::Gather(const uint64_t* groups, size_t groupCount, uint64_t light,
                         uint8_t* best) const {
    // weigh(i, v): the lightest path from group i to cell v, v's weight
    // included. reach[i][t] holds the cells with weigh(i, v) <= t, grown as a
    // breadth-first search that takes light cells at no cost.
    const uint64_t all = CellOf.size() == 64 ? ~uint64_t{0} : (uint64_t{1} << CellOf.size()) - 1;
    const uint64_t heavy = all & ~light;
    std::array<std::array<uint64_t, MaxDense + 1>, MaxGroups> reach;
    std::array<size_t, MaxGroups> layers{};
    const auto around = [this](uint64_t cells) {
        uint64_t next = 0;
        for (; cells != 0; cells &= cells - 1) {
            next |= Around[static_cast<size_t>(std::countr_zero(cells))];
        }
        return next;
    };
    for (size_t g = 0; g < groupCount; ++g) {
        uint64_t held = 0;
        uint64_t fresh = groups[g];
        for (size_t t = 0; fresh != 0 && t <= MaxDense; ++t) {
            // Cells of weight t + 1 beyond come only next to cells of weight t.
            uint64_t added = fresh;
            held |= fresh;
            for (uint64_t edge = fresh; edge != 0;) {
                edge = around(edge) & light & ~held;
                held |= edge;
                added |= edge;
            }
            reach[g][t] = held;
            layers[g] = t + 1;
            fresh = around(added) & heavy & ~held;
        }
    }
    const size_t masks = size_t{1} << groupCount;
    for (size_t mask = 1; mask < masks; ++mask) {
        best[mask] = 0;
    }
    for (size_t i = 0; i < groupCount; ++i) {
        for (size_t j = i + 1; j < groupCount; ++j) {
            // Two groups: the lightest path between them.
            uint8_t pair = NoWay;
            for (size_t t = 0; t < layers[i] && pair == NoWay; ++t) {
                pair = (reach[i][t] & groups[j]) != 0 ? static_cast<uint8_t>(t) : NoWay;
            }
            best[(size_t{1} << i) | (size_t{1} << j)] = pair;
        }
    }
    for (size_t i = 0; i < groupCount; ++i) {
        for (size_t j = i + 1; j < groupCount; ++j) {
            for (size_t k = j + 1; k < groupCount; ++k) {
                // Three groups: the lightest tree has a cell v whose paths to
                // the three share nothing but v, so it weighs at least the
                // least of weigh(i, v) + weigh(j, v) + weigh(k, v), less v's
                // weight counted twice over.
                const size_t mask = (size_t{1} << i) | (size_t{1} << j) | (size_t{1} << k);
                int32_t lightest = NoWay;
                for (size_t a = 0; a < layers[i]; ++a) {
                    for (size_t b = 0; b < layers[j] && static_cast<int32_t>(a + b) < lightest + 2;
                         ++b) {
                        const uint64_t both = reach[i][a] & reach[j][b];
                        for (size_t c = 0; both != 0 && c < layers[k] &&
                                           static_cast<int32_t>(a + b + c) < lightest + 2;
                             ++c) {
                            const uint64_t meet = both & reach[k][c];
                            const auto sum = static_cast<int32_t>(a + b + c);
                            if ((meet & heavy) != 0) {
                                lightest = std::min(lightest, sum - 2);
                            }
                            if ((meet & light) != 0) {
                                lightest = std::min(lightest, sum);
                            }
                        }
                    }
                }
                best[mask] = static_cast<uint8_t>(
                    std::max({lightest, static_cast<int32_t>(best[mask & ~(size_t{1} << i)]),
                              static_cast<int32_t>(best[mask & ~(size_t{1} << j)]),
                              static_cast<int32_t>(best[mask & ~(size_t{1} << k)])}));
            }
        }
    }
    // A tree touching more groups holds a tree for every three of them.
    for (size_t mask = 1; mask < masks; ++mask) {
        if (std::popcount(mask) > 3) {
            for (size_t rest = mask; rest != 0; rest &= rest - 1) {
                best[mask] = std::max(best[mask], best[mask ^ (rest & (~rest + 1))]);
            }
        }
    }
}

int32_t LevelBounds::LowerBound(const BoardModel& board) const {
    const SolverLevel& level = *Level;
    const size_t n = CellOf.size();
    uint64_t occupied = 0;
    int32_t stacks = 0;
    for (size_t i = 0; i < n; ++i) {
        const bool held = board.GetCell(CellOf[i]).Count > 0;
        occupied |= n <= MaxDense ? static_cast<uint64_t>(held) << i : 0;
        stacks += held ? 1 : 0;
    }
    if (stacks == 0) {
        return 0;
    }
    int32_t waiting = 0;
    int32_t wanted = 0;
    // Bit s: some waiting destinations together take exactly s rings.
    uint64_t sums = 1;
    for (size_t d = 0; d < level.Destinations.size(); ++d) {
        if (!board.IsCollected(d)) {
            const int32_t k = level.Destinations[d].RingsCount;
            ++waiting;
            wanted += k;
            sums |= k < 64 ? sums << k : 0;
        }
    }
    // Rings leave only into waiting destinations, each taking its count once.
    if (wanted != board.RingsOnBoard()) {
        return Lost;
    }
    int32_t fills = 0;

    if ((Kinds & CellsBound) != 0) {
        // Stacks with no occupied neighbour each need a neighbour filled
        // before they change; stacks whose neighbourhoods share no cell need
        // different fills. A stack with no neighbour at all never changes, so
        // its board is never cleared: counting one for it still bounds that.
        uint64_t claimed = 0;
        for (uint64_t rest = occupied; rest != 0; rest &= rest - 1) {
            const auto s = static_cast<size_t>(std::countr_zero(rest));
            if ((Around[s] & (occupied | claimed)) == 0) {
                ++fills;
                claimed |= Around[s];
            }
        }
    }

    if ((Kinds & SpreadBound) != 0) {
        // Let delta be the steps from a stack S to the nearest other stack.
        // Every cell nearer to S than that is empty now. If S's rings must
        // meet rings from another cell (below), the walk of tokens from S to
        // that meeting and back out to the other cell passes through a cell at
        // each distance 1, 2, ..., delta - 1 from S, all to be filled; if S
        // need only change, one cell next to it is filled first when delta is
        // at least 2. Balls of radius r around the stacks that share no cell
        // (r(S) + r(T) below the steps between S and T) hold different fills,
        // so the radii add up.
        //
        // S's rings need no others only if destinations take them all in
        // stacks of S's rings alone, so only if some waiting destinations
        // together take exactly as many rings as S holds.
        std::array<uint8_t, MaxDense> radius{};
        uint64_t placed = 0;
        int32_t spread = 0;
        for (uint64_t rest = occupied; rest != 0; rest &= rest - 1) {
            const auto s = static_cast<size_t>(std::countr_zero(rest));
            const BoardModel::Cell& cell = board.GetCell(CellOf[s]);
            if (Takes(level, board, cell)) {
                continue; // a board not yet collected: this stack may just go
            }
            if (Around[s] == 0) {
                return Lost; // it can never change, so it never leaves
            }
            if ((Around[s] & occupied) != 0) {
                continue; // delta is 1
            }
            uint8_t nearest = NoWay;
            for (uint64_t others = occupied & ~(uint64_t{1} << s); others != 0;
                 others &= others - 1) {
                nearest =
                    std::min(nearest, Distance[s][static_cast<size_t>(std::countr_zero(others))]);
            }
            const bool alone = ((sums >> cell.Count) & 1u) != 0;
            if (!alone && nearest == NoWay) {
                return Lost; // the rings it needs can never reach it
            }
            int32_t r = nearest == NoWay ? 1 : nearest - 1;
            if (alone) {
                r = std::min(r, 1);
            }
            for (uint64_t before = placed; before != 0 && r > 0; before &= before - 1) {
                const auto t = static_cast<size_t>(std::countr_zero(before));
                r = std::min(r, Distance[s][t] - 1 - radius[t]);
            }
            if (r > 0) {
                radius[s] = static_cast<uint8_t>(r);
                placed |= uint64_t{1} << s;
                spread += r;
            }
        }
        fills = std::max(fills, spread);
    }

    std::array<uint64_t, MaxGroups + 1> groups;
    size_t groupCount = 0;
    std::array<uint8_t, size_t{1} << MaxGroups> best;
    // The groups of touching cells among `cells`, or false when there are
    // more than are worth gathering.
    const auto groupsOf = [this, &groups, &groupCount](uint64_t cells) {
        groupCount = 0;
        while (cells != 0) {
            uint64_t group = cells & (~cells + 1);
            for (uint64_t grown = group;;) {
                uint64_t around = 0;
                for (uint64_t rest = grown; rest != 0; rest &= rest - 1) {
                    around |= Around[static_cast<size_t>(std::countr_zero(rest))];
                }
                grown = around & cells & ~group;
                if (grown == 0) {
                    break;
                }
                group |= grown;
            }
            if (groupCount == MaxGroups) {
                return false;
            }
            groups[groupCount++] = group;
            cells &= ~group;
        }
        return true;
    };

    if ((Kinds & GatheringBound) != 0 && groupsOf(occupied) && groupCount > 1) {
        // A waiting destination takes its count of rings from one stack, so
        // tokens from a set Q of today's stacks holding at least that many
        // rings all meet in one cell. Their walks to it form a connected set
        // of cells holding Q; every cell of it that is empty now is filled.
        // Occupied cells cost nothing, so Q may as well be whole groups of
        // touching stacks, and the fewest fills are at least the lightest tree
        // that touches groups holding enough rings, empty cells weighing one.
        Gather(groups.data(), groupCount, occupied, best.data());
        const size_t masks = size_t{1} << groupCount;
        std::array<int32_t, size_t{1} << MaxGroups> rings{};
        for (size_t g = 0; g < groupCount; ++g) {
            for (uint64_t rest = groups[g]; rest != 0; rest &= rest - 1) {
                rings[size_t{1} << g] +=
                    board.GetCell(CellOf[static_cast<size_t>(std::countr_zero(rest))]).Count;
            }
        }
        for (size_t mask = 1; mask < masks; ++mask) {
            const size_t low = mask & (~mask + 1);
            rings[mask] = rings[low] + (mask == low ? 0 : rings[mask ^ low]);
        }
        int32_t gathering = 0;
        for (size_t d = 0; d < level.Destinations.size(); ++d) {
            if (board.IsCollected(d)) {
                continue;
            }
            uint8_t fewest = NoWay;
            for (size_t mask = 1; mask < masks; ++mask) {
                if (rings[mask] >= level.Destinations[d].RingsCount) {
                    fewest = std::min(fewest, best[mask]);
                }
            }
            if (fewest == NoWay) {
                return Lost;
            }
            gathering = std::max<int32_t>(gathering, fewest);
        }
        fills = std::max(fills, gathering);
    }

    if ((Kinds & ColourGatheringBound) != 0) {
        // Say every stack is one colour and no rule pairs two of the colours
        // on the board. Then a stack moves only onto an empty cell or one of
        // its own colour, so every stack stays one colour, nothing merges and
        // nothing is sent back, and no other colour ever comes. A ring keeps
        // its colour and leaves only in a stack all of it, into that colour's
        // destination, which takes its count at once: all rings of a colour
        // meet in one cell, and each fill is made by a stack of one colour.
        // The fills of each colour are at least the lightest tree touching its
        // groups, where every cell not holding that colour now weighs one (a
        // cell of another colour must empty before it takes this one); the
        // colours' fills are different fills and add up.
        bool coloursApart = true;
        std::array<uint64_t, SolverLevel::MaxColors> ofColour{};
        std::array<int32_t, SolverLevel::MaxColors> ringsOf{};
        uint64_t present = 0;
        for (uint64_t rest = occupied; rest != 0 && coloursApart; rest &= rest - 1) {
            const auto s = static_cast<size_t>(std::countr_zero(rest));
            const BoardModel::Cell& cell = board.GetCell(CellOf[s]);
            coloursApart = IsOneColour(cell);
            ofColour[cell.Bottom()] |= uint64_t{1} << s;
            ringsOf[cell.Bottom()] += cell.Count;
            present |= uint64_t{1} << cell.Bottom();
        }
        for (uint64_t rest = present; rest != 0 && coloursApart; rest &= rest - 1) {
            coloursApart = (MeetsWith[static_cast<size_t>(std::countr_zero(rest))] & present) == 0;
        }
        if (coloursApart) {
            int32_t colourFills = 0;
            for (size_t colour = 1; colour < level.Palette.size(); ++colour) {
                if (ofColour[colour] == 0) {
                    continue;
                }
                const int8_t d = level.DestinationOf[colour];
                if (d < 0 || board.IsCollected(static_cast<size_t>(d)) ||
                    level.Destinations[static_cast<size_t>(d)].RingsCount != ringsOf[colour]) {
                    return Lost;
                }
                if (!groupsOf(ofColour[colour])) {
                    colourFills += 1; // apart groups need at least one cell between
                    continue;
                }
                if (groupCount == 1) {
                    continue;
                }
                Gather(groups.data(), groupCount, ofColour[colour], best.data());
                const uint8_t all = best[(size_t{1} << groupCount) - 1];
                if (all == NoWay) {
                    return Lost;
                }
                colourFills += all;
            }
            fills = std::max(fills, colourFills);
        }
    }
    return std::max(1, stacks - waiting + fills);
}

} // namespace tintrove

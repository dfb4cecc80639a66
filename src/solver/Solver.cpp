#include "solver/Solver.h"

#include "solver/StateTable.h"

#include <algorithm>
#include <bit>
#include <chrono>

namespace tintrove {

namespace {

struct Node {
    uint32_t Parent = StateTable::None;
    int32_t G = 0;
    int32_t F = 0; // the bucket it waits in: g plus its best known bound
    uint8_t FromCell = 0;
    uint8_t Direction = 0;
    bool Closed = false;
};

// A move empties at most one cell, its source (landings, merges and returns
// never empty one), and each empty cell it fills, where it lands or where
// rings are sent back, takes one off that. Each destination can empty at most
// one more cell by collecting. So the moves still needed are at least the
// occupied cells, less the destinations still waiting, plus the empty cells
// that must still fill.
//
// A stack with no occupied neighbour changes only when it moves, or rings
// land on it or come back to it; each needs one of its neighbours filled
// first (its own move fills one). Isolated stacks whose neighbourhoods share
// no cell need a filled cell each, so a set of them picked that way counts
// that many.
int32_t LowerBound(const BoardModel& board) {
    const SolverLevel& level = board.GetLevel();
    uint64_t occupiedMask = 0;
    int32_t occupied = 0;
    for (int32_t cell = 0; cell < level.CellCount(); ++cell) {
        if (board.GetCell(cell).Count > 0) {
            occupiedMask |= uint64_t{1} << cell;
            ++occupied;
        }
    }
    if (occupied == 0) {
        return 0;
    }
    int32_t waiting = 0;
    const size_t destinations = level.Destinations.size();
    for (size_t d = 0; d < destinations; ++d) {
        waiting += board.IsCollected(d) ? 0 : 1;
    }
    int32_t landingsOnEmpty = 0;
    uint64_t claimed = 0;
    for (uint64_t rest = occupiedMask; rest != 0; rest &= rest - 1) {
        const auto cell = static_cast<size_t>(std::countr_zero(rest));
        const uint64_t around = level.LandingMask[cell];
        if ((around & occupiedMask) == 0 && (around & claimed) == 0) {
            // A stack with no cell to land on never changes; counting it
            // still bounds a state that cannot be won.
            ++landingsOnEmpty;
            claimed |= around;
        }
    }
    return std::max(1, occupied - waiting + landingsOnEmpty);
}

} // namespace

SolveResult SolveLevel(const SolverLevel& level, const SolveLimits& limits) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    SolveResult result;
    const auto finish = [&](SolveVerdict verdict, std::string reason) {
        result.Verdict = verdict;
        result.Reason = std::move(reason);
        result.Milliseconds =
            std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        return result;
    };

    BoardModel board(level);
    board.CollectFinishedStacks();
    if (board.IsEmpty()) {
        return finish(SolveVerdict::Solvable, {});
    }
    if (!board.CanStillBeWon()) {
        return finish(SolveVerdict::Unsolvable,
                      "the destinations take " + std::to_string(level.RingCount) +
                          " rings in all but the board has " +
                          std::to_string(board.RingsOnBoard()) + " left to give");
    }

    StateTable states;
    std::vector<Node> nodes;
    // Open states by f = g + h, then by g. Among equal f the deepest go
    // first: they are the closest to a win, so the last layer before the
    // optimum is barely opened.
    std::vector<std::vector<std::vector<uint32_t>>> buckets;
    std::vector<uint8_t> key;
    key.reserve(board.MaxKeySize());
    const auto push = [&](uint32_t id, int32_t f, int32_t g) {
        if (buckets.size() <= static_cast<size_t>(f)) {
            buckets.resize(static_cast<size_t>(f) + 1);
        }
        std::vector<std::vector<uint32_t>>& byDepth = buckets[static_cast<size_t>(f)];
        if (byDepth.size() <= static_cast<size_t>(g)) {
            byDepth.resize(static_cast<size_t>(g) + 1);
        }
        byDepth[static_cast<size_t>(g)].push_back(id);
    };
    const auto solution = [&](uint32_t id) {
        std::vector<ModelMove> moves;
        for (; nodes[id].Parent != StateTable::None; id = nodes[id].Parent) {
            moves.push_back({level.CellX(nodes[id].FromCell), level.CellY(nodes[id].FromCell),
                             static_cast<ModelDirection>(nodes[id].Direction)});
        }
        std::reverse(moves.begin(), moves.end());
        return moves;
    };

    board.AppendKey(key);
    bool added = false;
    states.Insert(key.data(), key.size(), added);
    nodes.push_back({});
    nodes[0].F = LowerBound(board);
    push(0, nodes[0].F, 0);

    bool cutByBound = false;
    BoardModel next(level);
    for (size_t f = 0; f < buckets.size(); ++f) {
        // Children land at depths above the one being opened, so the deepest
        // non-empty depth is found again each time from the top.
        for (;;) {
            std::vector<std::vector<uint32_t>>& byDepth = buckets[f];
            size_t depth = byDepth.size();
            while (depth > 0 && byDepth[depth - 1].empty()) {
                --depth;
            }
            if (depth == 0) {
                break;
            }
            const uint32_t id = byDepth[depth - 1].back();
            byDepth[depth - 1].pop_back();
            const int32_t g = nodes[id].G;
            if (nodes[id].Closed || static_cast<size_t>(g) != depth - 1 ||
                static_cast<size_t>(nodes[id].F) != f) {
                continue; // a stale entry: the state was reached sooner since
            }
            board.LoadKey(states.Key(id));
            nodes[id].Closed = true;
            ++result.Expanded;
            if (board.IsEmpty()) {
                result.Solution = solution(id);
                result.Generated = states.Size();
                return finish(SolveVerdict::Solvable, {});
            }
            if (result.Expanded > limits.MaxExpanded) {
                result.Generated = states.Size();
                return finish(SolveVerdict::Undecided, "expansion limit");
            }
            if ((result.Expanded & 1023) == 0) {
                const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
                if (seconds > limits.TimeoutSeconds) {
                    result.Generated = states.Size();
                    return finish(SolveVerdict::Undecided, "timeout");
                }
            }
            for (int32_t cell = 0; cell < level.CellCount(); ++cell) {
                if (board.GetCell(cell).Count == 0) {
                    continue;
                }
                for (uint8_t direction = 0; direction < 4; ++direction) {
                    const ModelMove move{level.CellX(cell), level.CellY(cell),
                                         static_cast<ModelDirection>(direction)};
                    if (!board.IsLegal(move)) {
                        continue;
                    }
                    next = board;
                    // A move whose rings never come to rest is no way to a win.
                    if (next.Play(move) != MoveOutcome::Rested || !next.CanStillBeWon()) {
                        continue;
                    }
                    // The bound may drop by more than one in a move; a child
                    // costs at least what its parent does (one fewer move to
                    // go from it than from the parent), so no state is queued
                    // below the bucket being opened.
                    const int32_t childF =
                        std::max(g + 1 + LowerBound(next), static_cast<int32_t>(f));
                    if (childF > limits.MaxMoves) {
                        cutByBound = true;
                        continue;
                    }
                    key.clear();
                    next.AppendKey(key);
                    const uint32_t child = states.Insert(key.data(), key.size(), added);
                    const Node reached{id,        g + 1, childF, static_cast<uint8_t>(cell),
                                       direction, false};
                    if (added) {
                        nodes.push_back(reached);
                    } else if (nodes[child].G <= g + 1) {
                        continue;
                    } else {
                        // A shorter way to a state already seen; it is opened
                        // again, even when closed, as the bound is not
                        // consistent.
                        nodes[child] = reached;
                    }
                    if (next.IsEmpty() && static_cast<size_t>(g + 1) == f) {
                        // Nothing left in the queue costs less than this win.
                        result.Solution = solution(child);
                        result.Generated = states.Size();
                        return finish(SolveVerdict::Solvable, {});
                    }
                    push(child, childF, g + 1);
                    if (states.Size() > limits.MaxStates) {
                        result.Generated = states.Size();
                        return finish(SolveVerdict::Undecided, "state limit");
                    }
                }
            }
        }
    }
    result.Generated = states.Size();
    if (cutByBound) {
        return finish(SolveVerdict::Undecided,
                      "no win within " + std::to_string(limits.MaxMoves) + " moves");
    }
    return finish(SolveVerdict::Unsolvable, "no sequence of moves clears the board");
}

} // namespace tintrove

#include "solver/Solver.h"

#include "solver/LostBoard.h"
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

} // namespace

// Open states by f = g + h, then by g. Among equal f the deepest go first:
// they are the closest to a win, so the last layer before the optimum is
// barely opened.
struct SolverSearch::Frontier {
    Frontier(const BoardModel& start, const SolveLimits& searchLimits)
        : Level(start.GetLevel()), Limits(searchLimits), Bounds(Level, searchLimits.Bounds),
          Board(start), Next(start) {
        Key.reserve(Board.MaxKeySize());
    }

    void Push(uint32_t id, int32_t f, int32_t g) {
        if (Buckets.size() <= static_cast<size_t>(f)) {
            Buckets.resize(static_cast<size_t>(f) + 1);
        }
        std::vector<std::vector<uint32_t>>& byDepth = Buckets[static_cast<size_t>(f)];
        if (byDepth.size() <= static_cast<size_t>(g)) {
            byDepth.resize(static_cast<size_t>(g) + 1);
        }
        byDepth[static_cast<size_t>(g)].push_back(id);
    }

    std::vector<ModelMove> Solution(uint32_t id) const {
        std::vector<ModelMove> moves;
        for (; Nodes[id].Parent != StateTable::None; id = Nodes[id].Parent) {
            moves.push_back({Level.CellX(Nodes[id].FromCell), Level.CellY(Nodes[id].FromCell),
                             static_cast<ModelDirection>(Nodes[id].Direction)});
        }
        std::reverse(moves.begin(), moves.end());
        return moves;
    }

    const SolverLevel& Level;
    SolveLimits Limits;
    LevelBounds Bounds;
    BoardModel Board;
    BoardModel Next;
    StateTable States;
    std::vector<Node> Nodes;
    std::vector<std::vector<std::vector<uint32_t>>> Buckets;
    std::vector<uint8_t> Key;
    size_t F = 0; // the bucket being opened
    bool CutByBound = false;
};

SolverSearch::SolverSearch(const BoardModel& start, const SolveLimits& limits)
    : Open(std::make_unique<Frontier>(start, limits)) {
    if (start.IsEmpty()) {
        Finish(SolveVerdict::Solvable, {});
        return;
    }
    if (!start.CanStillBeWon()) {
        int32_t wanted = 0;
        for (size_t d = 0; d < start.GetLevel().Destinations.size(); ++d) {
            wanted += start.IsCollected(d) ? 0 : start.GetLevel().Destinations[d].RingsCount;
        }
        Finish(SolveVerdict::Unsolvable,
               "the destinations still to fill take " + std::to_string(wanted) +
                   " rings in all but the board has " + std::to_string(start.RingsOnBoard()) +
                   " left to give");
        return;
    }
    if (IsProvedLost(start)) {
        Finish(SolveVerdict::Unsolvable,
               "rings of a colour that no waiting destination takes can never leave the board");
        return;
    }
    Frontier& open = *Open;
    const int32_t bound = open.Bounds.LowerBound(open.Board);
    if (bound == LevelBounds::Lost) {
        Finish(SolveVerdict::Unsolvable,
               "the rings a waiting destination needs can never come together");
        return;
    }
    open.Board.AppendKey(open.Key);
    bool added = false;
    open.States.Insert(open.Key.data(), open.Key.size(), added);
    open.Nodes.push_back({});
    open.Nodes[0].F = bound;
    open.Push(0, open.Nodes[0].F, 0);
}

SolverSearch::~SolverSearch() = default;

void SolverSearch::Finish(SolveVerdict verdict, std::string reason) {
    Done = true;
    Result.Verdict = verdict;
    Result.Reason = std::move(reason);
    Result.Generated = Open->States.Size();
    // The states are no longer needed; a finished search keeps only its result.
    Open.reset();
}

bool SolverSearch::Run(uint64_t expansions) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const double before = Result.Milliseconds;
    const uint64_t until = Result.Expanded + expansions;
    while (!Done && Result.Expanded < until) {
        if (!Step()) {
            continue;
        }
        if ((Result.Expanded & 1023) == 0 && !Done) {
            Result.Milliseconds =
                before + std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            if (Result.Milliseconds > Open->Limits.TimeoutSeconds * 1000.0) {
                Finish(SolveVerdict::Undecided, "timeout");
            }
        }
    }
    Result.Milliseconds =
        before + std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return Done;
}

const SolveResult& SolverSearch::RunToEnd() {
    while (!Run(UINT64_MAX)) {
    }
    return Result;
}

// Takes one state off the queue and opens it; false when the entry taken was
// stale and nothing was expanded.
bool SolverSearch::Step() {
    Frontier& open = *Open;
    const SolverLevel& level = open.Level;
    // Children land at depths above the one being opened, so the deepest
    // non-empty depth is found again each time from the top.
    size_t depth = 0;
    while (open.F < open.Buckets.size()) {
        const std::vector<std::vector<uint32_t>>& byDepth = open.Buckets[open.F];
        depth = byDepth.size();
        while (depth > 0 && byDepth[depth - 1].empty()) {
            --depth;
        }
        if (depth > 0) {
            break;
        }
        ++open.F;
    }
    if (open.F >= open.Buckets.size()) {
        if (open.CutByBound) {
            Finish(SolveVerdict::Undecided,
                   "no win within " + std::to_string(open.Limits.MaxMoves) + " moves");
        } else {
            Finish(SolveVerdict::Unsolvable, "no sequence of moves clears the board");
        }
        return true;
    }
    const size_t f = open.F;
    std::vector<uint32_t>& entries = open.Buckets[f][depth - 1];
    const uint32_t id = entries.back();
    entries.pop_back();
    const int32_t g = open.Nodes[id].G;
    if (open.Nodes[id].Closed || static_cast<size_t>(g) != depth - 1 ||
        static_cast<size_t>(open.Nodes[id].F) != f) {
        return false; // a stale entry: the state was reached sooner since
    }
    BoardModel& board = open.Board;
    board.LoadKey(open.States.Key(id));
    open.Nodes[id].Closed = true;
    ++Result.Expanded;
    if (board.IsEmpty()) {
        Result.Solution = open.Solution(id);
        Finish(SolveVerdict::Solvable, {});
        return true;
    }
    if (Result.Expanded > open.Limits.MaxExpanded) {
        Finish(SolveVerdict::Undecided, "expansion limit");
        return true;
    }
    bool added = false;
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
            BoardModel& next = open.Next;
            next = board;
            // A move whose rings never come to rest is no way to a win, nor
            // is a board proved lost.
            if (next.Play(move) != MoveOutcome::Rested || !next.CanStillBeWon() ||
                IsProvedLost(next)) {
                continue;
            }
            // The bound may drop by more than one in a move; a child costs at
            // least what its parent does (one fewer move to go from it than
            // from the parent), so no state is queued below the bucket being
            // opened.
            const int32_t bound = open.Bounds.LowerBound(next);
            if (bound == LevelBounds::Lost) {
                continue;
            }
            const int32_t childF = std::max(g + 1 + bound, static_cast<int32_t>(f));
            if (childF > open.Limits.MaxMoves) {
                open.CutByBound = true;
                continue;
            }
            open.Key.clear();
            next.AppendKey(open.Key);
            const uint32_t child = open.States.Insert(open.Key.data(), open.Key.size(), added);
            const Node reached{id, g + 1, childF, static_cast<uint8_t>(cell), direction, false};
            if (added) {
                open.Nodes.push_back(reached);
            } else if (open.Nodes[child].G <= g + 1) {
                continue;
            } else {
                // A shorter way to a state already seen; it is opened again,
                // even when closed, as the bound is not consistent.
                open.Nodes[child] = reached;
            }
            if (next.IsEmpty() && static_cast<size_t>(g + 1) == f) {
                // Nothing left in the queue costs less than this win.
                Result.Solution = open.Solution(child);
                Finish(SolveVerdict::Solvable, {});
                return true;
            }
            open.Push(child, childF, g + 1);
            if (open.States.Size() > open.Limits.MaxStates) {
                Finish(SolveVerdict::Undecided, "state limit");
                return true;
            }
        }
    }
    return true;
}

SolveResult SolvePosition(const BoardModel& position, const SolveLimits& limits) {
    SolverSearch search(position, limits);
    return search.RunToEnd();
}

SolveResult SolveLevel(const SolverLevel& level, const SolveLimits& limits) {
    BoardModel board(level);
    board.CollectFinishedStacks();
    return SolvePosition(board, limits);
}

} // namespace tintrove

// The optimal search over the rules model: A* with a bound that never
// overestimates, over states kept once each, so the first win it takes off
// the queue is a shortest one; exhausting the queue proves there is none. The
// search runs in slices of a bounded number of states, so a caller without
// threads can spread it over frames.
#pragma once

#include "solver/BoardModel.h"
#include "solver/Bounds.h"
#include "solver/SolverLevel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tintrove {

struct SolveLimits {
    // Only solutions of at most this many moves are looked for.
    int32_t MaxMoves = 100;
    // Seconds of wall time spent searching; the search gives up soon after.
    double TimeoutSeconds = 30.0;
    // Memory guard: the search gives up rather than hold more states.
    uint64_t MaxStates = 30'000'000;
    // Work guard that does not depend on the machine: the search gives up
    // after taking this many states off the queue.
    uint64_t MaxExpanded = UINT64_MAX;
    // The lower bounds the search takes the maximum of (BoundKind bits).
    uint32_t Bounds = AllBounds;
};

enum class SolveVerdict { Solvable, Unsolvable, Undecided };

struct SolveResult {
    SolveVerdict Verdict = SolveVerdict::Undecided;
    std::vector<ModelMove> Solution; // a shortest win when Solvable
    uint64_t Expanded = 0;           // states taken off the queue
    uint64_t Generated = 0;          // distinct states seen
    double Milliseconds = 0.0;       // spent searching, over every slice
    // Why the search was undecided, or what made the level unwinnable.
    std::string Reason;
};

// One search from one position, run slice by slice. The position is copied;
// the level must outlive the search.
class SolverSearch {
public:
    SolverSearch(const BoardModel& start, const SolveLimits& limits);
    SolverSearch(const SolverSearch&) = delete;
    SolverSearch& operator=(const SolverSearch&) = delete;
    ~SolverSearch();

    // Takes up to `expansions` more states off the queue (the limits still
    // hold); returns whether the search has come to its verdict.
    bool Run(uint64_t expansions);
    // Runs to the verdict.
    const SolveResult& RunToEnd();
    bool IsDone() const { return Done; }
    // The verdict once IsDone; before that the counts so far.
    const SolveResult& GetResult() const { return Result; }

private:
    struct Frontier;
    bool Step();
    void Finish(SolveVerdict verdict, std::string reason);

    std::unique_ptr<Frontier> Open;
    SolveResult Result;
    bool Done = false;
};

// A shortest win from the level's start, after the collection the game runs
// before the first move.
SolveResult SolveLevel(const SolverLevel& level, const SolveLimits& limits = {});
// A shortest win from a position of a level (a board at rest, collected).
SolveResult SolvePosition(const BoardModel& position, const SolveLimits& limits = {});

} // namespace tintrove

// The optimal search over the rules model: A* with a bound that never
// overestimates, over states kept once each, so the first win it takes off
// the queue is a shortest one; exhausting the queue proves there is none.
#pragma once

#include "solver/BoardModel.h"
#include "solver/SolverLevel.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tintrove {

struct SolveLimits {
    // Only solutions of at most this many moves are looked for.
    int32_t MaxMoves = 100;
    // Seconds of wall time; the search gives up soon after.
    double TimeoutSeconds = 30.0;
    // Memory guard: the search gives up rather than hold more states.
    uint64_t MaxStates = 30'000'000;
    // Work guard that does not depend on the machine: the search gives up
    // after taking this many states off the queue.
    uint64_t MaxExpanded = UINT64_MAX;
};

enum class SolveVerdict { Solvable, Unsolvable, Undecided };

struct SolveResult {
    SolveVerdict Verdict = SolveVerdict::Undecided;
    std::vector<ModelMove> Solution; // a shortest win when Solvable
    uint64_t Expanded = 0;           // states taken off the queue
    uint64_t Generated = 0;          // distinct states seen
    double Milliseconds = 0.0;
    // Why the search was undecided, or what made the level unwinnable.
    std::string Reason;
};

SolveResult SolveLevel(const SolverLevel& level, const SolveLimits& limits = {});

} // namespace tintrove

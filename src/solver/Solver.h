// The optimal search over the rules model, on a bound that never
// overestimates. It runs as A* over states kept once each, so the first win
// it takes off the queue is a shortest one and an empty queue proves there is
// none. Should its states outgrow the memory cap, it goes on as iterative
// deepening from the least cost the queue still held: each pass searches
// depth first every state whose moves so far plus bound stay within the
// pass's limit, and the next takes the least that went over, with a table of
// what it learnt of each state that is written over when full. The search
// runs in slices of a bounded number of states, so a caller without threads
// can spread it over frames.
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
    // The memory the search may hold, its table of states and its path. A
    // full table is written over: the search goes on, more slowly.
    uint64_t MaxMemoryBytes = DefaultMemoryBytes;
    static constexpr uint64_t DefaultMemoryBytes = uint64_t{256} << 20;
    // Search by deepening from the start, as a search goes on once its queue
    // would outgrow the cap: memory stays small whatever the level, but a
    // board with no win is proved so only when its states form no cycle.
    bool StartDeepening = false;
    // Work guard that does not depend on the machine: the search gives up
    // after searching the moves of this many states.
    uint64_t MaxExpanded = UINT64_MAX;
    // Threads that open states of the best-first search together, a batch
    // of one depth of one cost at a time; 1 opens them on the caller's
    // thread alone. The answer's length is the same for any number.
    int32_t Threads = 1;
    // The lower bounds the search takes the maximum of (BoundKind bits).
    uint32_t Bounds = DefaultBounds;
};

enum class SolveVerdict { Solvable, Unsolvable, Undecided };

struct SolveResult {
    SolveVerdict Verdict = SolveVerdict::Undecided;
    std::vector<ModelMove> Solution; // a shortest win when Solvable
    uint64_t Expanded = 0;           // states whose moves were searched, every pass
    uint64_t Generated = 0;          // states held in the table at the end
    uint64_t MemoryBytes = 0;        // the most the search held
    int32_t Passes = 0;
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

    // Searches the moves of up to `expansions` more states (the limits still
    // hold); returns whether the search has come to its verdict.
    bool Run(uint64_t expansions);
    // Runs to the verdict.
    const SolveResult& RunToEnd();
    bool IsDone() const { return Done; }
    // The verdict once IsDone; before that the counts so far.
    const SolveResult& GetResult() const { return Result; }

private:
    struct BestFirst;
    struct Deepening;
    struct Workers;
    bool Step();
    bool StepBestFirst();
    // Opens a batch of states of the bucket being opened on every thread.
    bool StepBestFirstBatch(size_t depth, size_t most);
    bool StepDeepening();
    // Lets the queue go and searches on by deepening.
    void FallBack();
    void Finish(SolveVerdict verdict, std::string reason);

    BoardModel Start;
    SolveLimits Limits;
    LevelBounds Bounds;
    std::unique_ptr<BestFirst> Queue;
    std::unique_ptr<Deepening> Open;
    std::unique_ptr<Workers> Pool;
    uint64_t PeakBytes = 0;
    bool TableFull = false;
    SolveResult Result;
    bool Done = false;
};

// A shortest win from the level's start, after the collection the game runs
// before the first move.
SolveResult SolveLevel(const SolverLevel& level, const SolveLimits& limits = {});
// A shortest win from a position of a level (a board at rest, collected).
SolveResult SolvePosition(const BoardModel& position, const SolveLimits& limits = {});

} // namespace tintrove

#include "solver/Solver.h"

#include "solver/LostBoard.h"
#include "solver/StateTable.h"
#include "solver/TranspositionTable.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace tintrove {

namespace {

// The one place the search asks for a bound on the moves a win from `board`
// still needs: never more than the true number, or LevelBounds::Lost when
// there is none.
int32_t Bound(const LevelBounds& bounds, const BoardModel& board) {
    return bounds.LowerBound(board);
}

bool ProvedLost(const BoardModel& board) {
    return board.GetLevel().CellCount() <= SolverLevel::MaskCells && IsProvedLost(board);
}

// Plays into `next`, one after another, each move from `board` whose rings
// come to rest on a board that can still be won (a move whose rings never
// rest is no way to a win, nor is a board proved lost), and hands it to
// `visit(cell, direction)`. A visit that returns false ends the walk, which
// then returns false.
template <class Visit>
bool ForEachMoveOnward(const BoardModel& board, BoardModel& next, Visit&& visit) {
    return board.ForEachMoveThatRests(next, [&](int32_t cell, uint8_t direction) {
        return !next.CanStillBeWon() || visit(cell, direction);
    });
}

using Record = TranspositionTable::Record;

// The most states a batch of the best-first search opens at once.
constexpr size_t MaxBatch = 256;
// Fewer waiting than this are opened one at a time: handing them to the
// threads would cost more than it saves.
constexpr size_t MinBatch = 32;

// A move from a state being searched, to a state not yet known lost.
struct Child {
    size_t KeyAt = 0; // its packed key, in the frame's ChildKeys
    int32_t Bound = 0;
    uint8_t Cell = 0;
    uint8_t Direction = 0;
};

// A state on the path the pass is searching.
struct Frame {
    explicit Frame(const BoardModel& board) : Board(board) {}

    BoardModel Board;
    int32_t G = 0;
    int32_t Bound = 0;
    size_t Slot = TranspositionTable::None;
    std::vector<uint64_t> Key;
    std::vector<Child> Children;
    std::vector<uint64_t> ChildKeys;
    size_t Next = 0;
    // Whether the search below stopped at the pass's limit somewhere, or met
    // a state still being searched, and the least cost over the limit seen.
    bool Cut = false;
    bool OnCycle = false;
    int32_t LeastOver = INT32_MAX;
    uint8_t Cell = 0;
    uint8_t Direction = 0;
};

uint64_t FrameBytes(const SolverLevel& level) {
    const auto cells = static_cast<uint64_t>(level.CellCount());
    const auto keyBytes = static_cast<uint64_t>(level.KeyWords) * sizeof(uint64_t);
    return sizeof(Frame) + cells * sizeof(BoardModel::Cell) + keyBytes +
           4 * cells * (sizeof(Child) + keyBytes);
}

// A state the queue has reached, with the move that reached it first.
struct Node {
    uint32_t Parent = StateTable::None;
    uint16_t G = 0;
    uint16_t F = 0; // the bucket it waits in: g plus its best known bound
    uint8_t FromCell = 0;
    uint8_t Direction = 0;
    bool Closed = false;
};

// The nodes by id, in blocks of a fixed size, so they grow evenly, never by
// copying.
class NodeBlocks {
public:
    Node& operator[](uint32_t id) { return Blocks[id / PerBlock][id % PerBlock]; }
    const Node& operator[](uint32_t id) const { return Blocks[id / PerBlock][id % PerBlock]; }
    void push_back(const Node& node) {
        if (Count == Blocks.size() * PerBlock) {
            Blocks.push_back(std::make_unique<Node[]>(PerBlock));
        }
        (*this)[static_cast<uint32_t>(Count++)] = node;
    }
    size_t size() const { return Count; }
    uint64_t MemoryBytes() const { return Blocks.size() * PerBlock * sizeof(Node); }
    // What `more` nodes may add.
    uint64_t GrowthBytes(size_t more) const {
        return Count + more > Blocks.size() * PerBlock ? PerBlock * sizeof(Node) : 0;
    }

private:
    static constexpr size_t PerBlock = 65536;
    std::vector<std::unique_ptr<Node[]>> Blocks;
    size_t Count = 0;
};

} // namespace

// Open states by f = g + h, then by g. Among equal f the deepest go first:
// they are the closest to a win, so the last layer before the optimum is
// barely opened.
struct SolverSearch::BestFirst {
    explicit BestFirst(const BoardModel& start)
        : Level(start.GetLevel()), Board(start), Next(start),
          KeyBytes(static_cast<size_t>(start.GetLevel().KeyWords) * sizeof(uint64_t)) {}

    void Push(uint32_t id, int32_t f, int32_t g) {
        if (Buckets.size() <= static_cast<size_t>(f)) {
            Buckets.resize(static_cast<size_t>(f) + 1);
        }
        std::vector<std::vector<uint32_t>>& byDepth = Buckets[static_cast<size_t>(f)];
        if (byDepth.size() <= static_cast<size_t>(g)) {
            byDepth.resize(static_cast<size_t>(g) + 1);
        }
        std::vector<uint32_t>& bucket = byDepth[static_cast<size_t>(g)];
        const size_t before = bucket.capacity();
        bucket.push_back(id);
        BucketBytes += (bucket.capacity() - before) * sizeof(uint32_t);
        LargestBucketBytes =
            std::max<uint64_t>(LargestBucketBytes, bucket.capacity() * sizeof(uint32_t));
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

    // What the queue holds, counted as its arrays hold it.
    uint64_t MemoryBytes() const {
        return States.MemoryBytes() + Nodes.MemoryBytes() + BucketBytes +
               Buckets.size() * 64 * sizeof(std::vector<uint32_t>);
    }
    // The most that adding `states` states may add to it.
    uint64_t GrowthBytes(size_t states) const {
        // The children go to a few buckets, each of which may double.
        return States.GrowthBytes(states) + Nodes.GrowthBytes(states) +
               states * 2 * sizeof(uint32_t) + 4 * LargestBucketBytes +
               8 * sizeof(std::vector<uint32_t>) * 64;
    }

    const SolverLevel& Level;
    BoardModel Board;
    BoardModel Next;
    size_t KeyBytes;
    StateTable States;
    NodeBlocks Nodes;
    std::vector<std::vector<std::vector<uint32_t>>> Buckets;
    uint64_t BucketBytes = 0; // what the buckets' arrays hold
    uint64_t LargestBucketBytes = 0;
    std::array<uint64_t, SolverLevel::MaxKeyWords> Key{};
    size_t F = 0; // the bucket being opened
    bool CutByBound = false;
};

// Threads that each take states of a batch in turn and list their moves:
// the moves that rest, each child's packed key and bound. What they list is
// merged into the queue on the caller's thread, in the batch's order, so the
// search opens the same states in the same order however many threads help.
struct SolverSearch::Workers {
    struct Moved {
        size_t KeyAt = 0;
        int32_t Bound = 0;
        uint8_t Cell = 0;
        uint8_t Direction = 0;
        bool Empty = false;
    };
    // Each on cache lines of its own, as threads fill neighbouring ones.
    struct alignas(128) Listing {
        uint32_t Id = 0;
        int32_t G = 0;
        std::vector<Moved> Children;
        std::vector<uint64_t> Keys;
    };

    Workers(const BoardModel& start, const LevelBounds& bounds, int32_t threads) : Bounds(bounds) {
        for (int32_t t = 0; t < threads; ++t) {
            Boards.emplace_back(start, start);
        }
        for (int32_t t = 1; t < threads; ++t) {
            Threads.emplace_back([this, t] { Loop(static_cast<size_t>(t)); });
        }
    }
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;
    ~Workers() {
        {
            const std::lock_guard<std::mutex> hold(Lock);
            Stopping = true;
        }
        Wake.notify_all();
        for (std::thread& thread : Threads) {
            thread.join();
        }
    }

    // Lists the moves of every state in Batch, on every thread.
    void Run(const StateTable& states, const NodeBlocks& nodes) {
        Table = &states;
        Nodes = &nodes;
        Taken.store(0);
        {
            const std::lock_guard<std::mutex> hold(Lock);
            ++Round;
            Busy = Threads.size();
        }
        Wake.notify_all();
        Work(0);
        std::unique_lock<std::mutex> hold(Lock);
        Done.wait(hold, [this] { return Busy == 0; });
    }

    std::vector<Listing> Batch;
    size_t BatchSize = 0;

private:
    void Loop(size_t thread) {
        uint64_t seen = 0;
        for (;;) {
            {
                std::unique_lock<std::mutex> hold(Lock);
                Wake.wait(hold, [&] { return Stopping || Round != seen; });
                if (Stopping) {
                    return;
                }
                seen = Round;
            }
            Work(thread);
            {
                const std::lock_guard<std::mutex> hold(Lock);
                --Busy;
            }
            Done.notify_one();
        }
    }

    void Work(size_t thread) {
        BoardModel& board = Boards[thread].first;
        BoardModel& next = Boards[thread].second;
        const SolverLevel& level = board.GetLevel();
        const auto keyWords = static_cast<size_t>(level.KeyWords);
        for (size_t i = Taken++; i < BatchSize; i = Taken++) {
            Listing& listing = Batch[i];
            listing.Children.clear();
            listing.Keys.clear();
            board.LoadKey(Table->Key(listing.Id));
            ForEachMoveOnward(board, next, [&](int32_t cell, uint8_t direction) {
                // A state the queue holds no later than this needs nothing
                // more; the proofs and the bound are asked of the rest.
                const size_t at = listing.Keys.size();
                listing.Keys.resize(at + keyWords);
                next.PackKey(listing.Keys.data() + at);
                const uint32_t known =
                    Table->Find(reinterpret_cast<const uint8_t*>(listing.Keys.data() + at),
                                keyWords * sizeof(uint64_t));
                if ((known != StateTable::None && (*Nodes)[known].G <= listing.G + 1) ||
                    ProvedLost(next)) {
                    listing.Keys.resize(at);
                    return true;
                }
                const int32_t bound = Bound(Bounds, next);
                if (bound == LevelBounds::Lost) {
                    listing.Keys.resize(at);
                    return true;
                }
                listing.Children.push_back(
                    {at, bound, static_cast<uint8_t>(cell), direction, next.IsEmpty()});
                return true;
            });
        }
    }

    const LevelBounds& Bounds;
    const StateTable* Table = nullptr;
    const NodeBlocks* Nodes = nullptr;
    std::vector<std::pair<BoardModel, BoardModel>> Boards;
    std::vector<std::thread> Threads;
    std::atomic<size_t> Taken{0};
    std::mutex Lock;
    std::condition_variable Wake;
    std::condition_variable Done;
    uint64_t Round = 0;
    size_t Busy = 0;
    bool Stopping = false;
};

struct SolverSearch::Deepening {
    Deepening(const BoardModel& start, const SolveLimits& searchLimits, uint64_t tableBytes)
        : Level(start.GetLevel()), Limits(searchLimits), Start(start), Next(start),
          Table(static_cast<size_t>(start.GetLevel().KeyWords), tableBytes) {}

    const SolverLevel& Level;
    SolveLimits Limits;
    BoardModel Start;
    BoardModel Next;
    TranspositionTable Table;
    std::vector<Frame> Frames; // kept for reuse past Depth
    size_t Depth = 0;          // frames on the path
    int32_t Limit = 0;         // the pass's bound on moves plus bound
    uint16_t Number = 0;
    int32_t StartBound = 0;
    uint64_t PathBytes = 0;

    Frame& Push(const BoardModel& board) {
        if (Frames.size() <= Depth) {
            Frames.emplace_back(board);
            PathBytes = std::max<uint64_t>(PathBytes, Frames.size() * FrameBytes(Level));
        } else {
            Frames[Depth].Board = board;
        }
        Frame& frame = Frames[Depth++];
        frame.Children.clear();
        frame.ChildKeys.clear();
        frame.Next = 0;
        frame.Cut = false;
        frame.OnCycle = false;
        frame.LeastOver = INT32_MAX;
        return frame;
    }

    std::vector<ModelMove> Path(const Frame& last, size_t child) const {
        std::vector<ModelMove> moves;
        for (size_t i = 1; i < Depth; ++i) {
            moves.push_back({Level.CellX(Frames[i].Cell), Level.CellY(Frames[i].Cell),
                             static_cast<ModelDirection>(Frames[i].Direction)});
        }
        const Child& won = last.Children.empty() ? Child{} : last.Children[child];
        moves.push_back({Level.CellX(won.Cell), Level.CellY(won.Cell),
                         static_cast<ModelDirection>(won.Direction)});
        return moves;
    }
};

SolverSearch::SolverSearch(const BoardModel& start, const SolveLimits& limits)
    : Start(start), Limits(limits), Bounds(start.GetLevel(), limits.Bounds) {
    const SolverLevel& level = start.GetLevel();
    if (start.IsEmpty()) {
        Finish(SolveVerdict::Solvable, {});
        return;
    }
    if (!start.CanStillBeWon()) {
        int32_t wanted = 0;
        for (size_t d = 0; d < level.Destinations.size(); ++d) {
            wanted += start.IsCollected(d) ? 0 : level.Destinations[d].RingsCount;
        }
        Finish(SolveVerdict::Unsolvable,
               "the destinations still to fill take " + std::to_string(wanted) +
                   " rings in all but the board has " + std::to_string(start.RingsOnBoard()) +
                   " left to give");
        return;
    }
    if (ProvedLost(start)) {
        Finish(SolveVerdict::Unsolvable,
               "rings of a colour that no waiting destination takes can never leave the board, "
               "or a colour a waiting destination needs can no longer be made");
        return;
    }
    const uint64_t pathBytes = static_cast<uint64_t>(limits.MaxMoves + 2) * FrameBytes(level);
    if (pathBytes + (uint64_t{64} << 10) > limits.MaxMemoryBytes) {
        Finish(SolveVerdict::Undecided,
               "the memory cap of " + std::to_string(limits.MaxMemoryBytes >> 10) +
                   " KB is less than the search of this board needs to start (" +
                   std::to_string((pathBytes >> 10) + 64) + " KB)");
        return;
    }
    const int32_t bound = Bound(Bounds, start);
    if (bound == LevelBounds::Lost) {
        Finish(SolveVerdict::Unsolvable,
               "the rings a waiting destination needs can never come together");
        return;
    }
    if (bound > limits.MaxMoves) {
        Finish(SolveVerdict::Undecided,
               "no win within " + std::to_string(limits.MaxMoves) + " moves");
        return;
    }
    Queue = std::make_unique<BestFirst>(start);
    if (limits.StartDeepening) {
        FallBack();
        return;
    }
    if (limits.Threads > 1) {
        Pool = std::make_unique<Workers>(start, Bounds, limits.Threads);
    }
    BestFirst& queue = *Queue;
    start.PackKey(queue.Key.data());
    bool added = false;
    queue.States.Insert(reinterpret_cast<const uint8_t*>(queue.Key.data()), queue.KeyBytes, added);
    queue.Nodes.push_back({});
    queue.Nodes[0].F = static_cast<uint16_t>(bound);
    queue.Push(0, queue.Nodes[0].F, 0);
}

SolverSearch::~SolverSearch() = default;

void SolverSearch::Finish(SolveVerdict verdict, std::string reason) {
    Done = true;
    Result.Verdict = verdict;
    Result.Reason = std::move(reason);
    if (Queue != nullptr) {
        Result.Generated = Queue->States.Size();
        PeakBytes = std::max(PeakBytes, Queue->MemoryBytes());
    }
    if (Open != nullptr) {
        Result.Generated = Open->Table.Size();
        PeakBytes = std::max(PeakBytes, Open->Table.MemoryBytes() + Open->PathBytes);
        Result.Passes = Open->Number;
        TableFull |= Open->Table.Overwritten() > 0;
    }
    if (verdict == SolveVerdict::Undecided && TableFull) {
        Result.Reason += " (the search's states outgrew its memory cap of " +
                         std::to_string(Limits.MaxMemoryBytes >> 20) + " MB)";
    }
    Result.MemoryBytes = PeakBytes;
    // The states are no longer needed; a finished search keeps only its result.
    Queue.reset();
    Open.reset();
    Pool.reset();
}

void SolverSearch::FallBack() {
    // Every state of cost below the bucket being opened has been opened, so
    // no win is shorter than it: the first pass starts there.
    const auto limit = static_cast<int32_t>(Queue->F);
    PeakBytes = std::max(PeakBytes, Queue->MemoryBytes());
    TableFull = !Limits.StartDeepening;
    Queue.reset();
    Pool.reset();
    const uint64_t pathBytes =
        static_cast<uint64_t>(Limits.MaxMoves + 2) * FrameBytes(Start.GetLevel());
    Open = std::make_unique<Deepening>(Start, Limits, Limits.MaxMemoryBytes - pathBytes);
    Open->StartBound = Bound(Bounds, Start);
    Open->Limit = std::max(limit, Open->StartBound);
}

bool SolverSearch::Run(uint64_t expansions) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const double before = Result.Milliseconds;
    const uint64_t until = Result.Expanded + expansions;
    uint64_t checked = Result.Expanded;
    while (!Done && Result.Expanded < until) {
        Step();
        if (Result.Expanded - checked >= 1024 && !Done) {
            checked = Result.Expanded;
            Result.Milliseconds =
                before + std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            if (Result.Milliseconds > Limits.TimeoutSeconds * 1000.0) {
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

bool SolverSearch::Step() {
    return Queue != nullptr ? StepBestFirst() : StepDeepening();
}

// Takes one state off the queue and opens it; false when the entry taken was
// stale and nothing was expanded.
bool SolverSearch::StepBestFirst() {
    BestFirst& open = *Queue;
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
                   "no win within " + std::to_string(Limits.MaxMoves) + " moves");
        } else {
            Finish(SolveVerdict::Unsolvable, "no sequence of moves clears the board");
        }
        return true;
    }
    // A state's children may each take room: when they might not fit under
    // the cap, the search goes on by deepening instead.
    // With threads to help, a batch of the bucket's states is opened at once.
    const size_t waiting = open.Buckets[open.F][depth - 1].size();
    const size_t batch = Pool != nullptr && waiting >= MinBatch ? std::min(waiting, MaxBatch) : 1;
    const size_t children = batch * 4 * static_cast<size_t>(level.CellCount());
    const uint64_t listings = batch > 1 ? children * (open.KeyBytes + sizeof(Workers::Moved)) : 0;
    if (open.MemoryBytes() + open.GrowthBytes(children) + listings > Limits.MaxMemoryBytes) {
        FallBack();
        return false;
    }
    if (batch > 1) {
        return StepBestFirstBatch(depth, batch);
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
    if (Result.Expanded > Limits.MaxExpanded) {
        Finish(SolveVerdict::Undecided, "expansion limit");
        return true;
    }
    bool added = false;
    BoardModel& next = open.Next;
    ForEachMoveOnward(board, next, [&](int32_t cell, uint8_t direction) {
        // A state met before no sooner is done with; the proofs and the
        // bound are asked only of the rest.
        next.PackKey(open.Key.data());
        const uint32_t child = open.States.Insert(reinterpret_cast<const uint8_t*>(open.Key.data()),
                                                  open.KeyBytes, added);
        if (!added && open.Nodes[child].G <= g + 1) {
            return true;
        }
        // New, or a shorter way to a state already seen: it is opened
        // again, even when closed, as the bound is not consistent. It
        // stays closed unless it is queued.
        const Node reached{
            id, static_cast<uint16_t>(g + 1), 0, static_cast<uint8_t>(cell), direction, true};
        if (added) {
            open.Nodes.push_back(reached);
        } else {
            open.Nodes[child] = reached;
        }
        if (ProvedLost(next)) {
            return true;
        }
        // The bound may drop by more than one in a move; a child costs at
        // least what its parent does (one fewer move to go from it than
        // from the parent), so no state is queued below the bucket being
        // opened.
        const int32_t bound = Bound(Bounds, next);
        if (bound == LevelBounds::Lost) {
            return true;
        }
        const int32_t childF = std::max(g + 1 + bound, static_cast<int32_t>(f));
        if (childF > Limits.MaxMoves) {
            open.CutByBound = true;
            return true;
        }
        open.Nodes[child].F = static_cast<uint16_t>(childF);
        open.Nodes[child].Closed = false;
        if (next.IsEmpty() && static_cast<size_t>(g + 1) == f) {
            // Nothing left in the queue costs less than this win.
            Result.Solution = open.Solution(child);
            Finish(SolveVerdict::Solvable, {});
            return false;
        }
        open.Push(child, childF, g + 1);
        return true;
    });
    return true;
}

// Takes up to `most` states off the bucket being opened, has the threads
// list their moves, and queues the children in the batch's order, as
// opening them one at a time would (but for the order among states of equal
// cost and depth, which no shortest win depends on).
bool SolverSearch::StepBestFirstBatch(size_t depth, size_t most) {
    BestFirst& open = *Queue;
    Workers& pool = *Pool;
    const size_t f = open.F;
    std::vector<uint32_t>& entries = open.Buckets[f][depth - 1];
    if (pool.Batch.size() < most) {
        pool.Batch.resize(most);
    }
    pool.BatchSize = 0;
    while (pool.BatchSize < most && !entries.empty()) {
        const uint32_t id = entries.back();
        entries.pop_back();
        const int32_t g = open.Nodes[id].G;
        if (open.Nodes[id].Closed || static_cast<size_t>(g) != depth - 1 ||
            static_cast<size_t>(open.Nodes[id].F) != f) {
            continue; // a stale entry: the state was reached sooner since
        }
        open.Nodes[id].Closed = true;
        ++Result.Expanded;
        open.Board.LoadKey(open.States.Key(id));
        if (open.Board.IsEmpty()) {
            Result.Solution = open.Solution(id);
            Finish(SolveVerdict::Solvable, {});
            return true;
        }
        if (Result.Expanded > Limits.MaxExpanded) {
            Finish(SolveVerdict::Undecided, "expansion limit");
            return true;
        }
        pool.Batch[pool.BatchSize].Id = id;
        pool.Batch[pool.BatchSize].G = g;
        ++pool.BatchSize;
    }
    if (pool.BatchSize == 0) {
        return false;
    }
    pool.Run(open.States, open.Nodes);
    bool added = false;
    for (size_t i = 0; i < pool.BatchSize; ++i) {
        const Workers::Listing& listing = pool.Batch[i];
        const int32_t g = listing.G;
        for (const Workers::Moved& moved : listing.Children) {
            const int32_t childF = std::max(g + 1 + moved.Bound, static_cast<int32_t>(f));
            if (childF > Limits.MaxMoves) {
                open.CutByBound = true;
                continue;
            }
            const uint32_t child = open.States.Insert(
                reinterpret_cast<const uint8_t*>(listing.Keys.data() + moved.KeyAt), open.KeyBytes,
                added);
            if (!added && open.Nodes[child].G <= g + 1) {
                continue;
            }
            const Node reached{listing.Id,
                               static_cast<uint16_t>(g + 1),
                               static_cast<uint16_t>(childF),
                               moved.Cell,
                               moved.Direction,
                               false};
            if (added) {
                open.Nodes.push_back(reached);
            } else {
                open.Nodes[child] = reached;
            }
            if (moved.Empty && static_cast<size_t>(g + 1) == f) {
                Result.Solution = open.Solution(child);
                Finish(SolveVerdict::Solvable, {});
                return true;
            }
            open.Push(child, childF, g + 1);
        }
    }
    return true;
}

// One step of a deepening pass: opens the next child of the state on top of
// the path, or, when it has none left, closes that state and records what its
// search proved. Returns whether a state's moves were searched.
bool SolverSearch::StepDeepening() {
    Deepening& pass = *Open;
    const SolverLevel& level = pass.Level;
    TranspositionTable& table = pass.Table;
    const size_t keyWords = static_cast<size_t>(level.KeyWords);

    // Which state to open: the start at the beginning of a pass, else the
    // next child of the top of the path still worth searching.
    const BoardModel* opening = nullptr;
    const uint64_t* openingKey = nullptr;
    int32_t openingBound = 0;
    std::vector<uint64_t> startKey;
    if (pass.Depth == 0) {
        ++pass.Number;
        startKey.assign(keyWords, 0);
        pass.Start.PackKey(startKey.data());
        opening = &pass.Start;
        openingKey = startKey.data();
        openingBound = pass.StartBound;
    } else {
        Frame& top = pass.Frames[pass.Depth - 1];
        if (top.Next < top.Children.size()) {
            const Child& child = top.Children[top.Next++];
            const uint64_t* key = top.ChildKeys.data() + child.KeyAt;
            const int32_t g = top.G + 1;
            Record known;
            const size_t slot = table.Find(key, known);
            int32_t bound = child.Bound;
            if (slot != TranspositionTable::None) {
                if (known.Distance == TranspositionTable::Unreachable) {
                    return false;
                }
                if (known.Pass == pass.Number && known.Depth <= g) {
                    // Met already in this pass, no deeper: searched there, or
                    // being searched now higher up the path.
                    if (known.Open) {
                        top.OnCycle = true;
                        top.LeastOver = std::min(top.LeastOver, pass.Limit + 1);
                    } else {
                        top.Cut |= known.Cut;
                        top.OnCycle |= known.OnCycle;
                        top.LeastOver = std::min(top.LeastOver, g + known.Distance);
                    }
                    return false;
                }
                bound = std::max(bound, static_cast<int32_t>(known.Distance));
            }
            if (g + bound > pass.Limit) {
                top.Cut = true;
                top.LeastOver = std::min(top.LeastOver, g + bound);
                return false;
            }
            pass.Next.UnpackKey(key);
            opening = &pass.Next;
            openingKey = key;
            openingBound = bound;
        } else {
            // Every move searched: what the search below proved of this state.
            const Frame& done = top;
            Record record;
            record.Depth = static_cast<uint16_t>(done.G);
            record.Pass = pass.Number;
            record.Cut = done.Cut;
            record.OnCycle = done.OnCycle;
            int32_t distance = TranspositionTable::Unreachable;
            if (done.Cut || done.OnCycle) {
                distance = std::max(done.Bound, done.LeastOver - done.G);
                distance = std::min<int32_t>(distance, TranspositionTable::Unreachable - 1);
            }
            record.Distance = static_cast<uint16_t>(distance);
            table.Update(done.Slot, done.Key.data(), record);
            --pass.Depth;
            if (pass.Depth > 0) {
                Frame& parent = pass.Frames[pass.Depth - 1];
                parent.Cut |= done.Cut;
                parent.OnCycle |= done.OnCycle;
                if (distance != TranspositionTable::Unreachable) {
                    parent.LeastOver = std::min(parent.LeastOver, done.G + distance);
                }
                return false;
            }
            // The pass is over without a win.
            if (!done.Cut) {
                Finish(SolveVerdict::Unsolvable, "no sequence of moves clears the board");
            } else if (done.LeastOver > Limits.MaxMoves) {
                Finish(SolveVerdict::Undecided,
                       "no win within " + std::to_string(Limits.MaxMoves) + " moves");
            } else {
                pass.Limit = done.LeastOver;
            }
            return false;
        }
    }

    // Open the state: mark it on the path, then list its moves.
    const int32_t g = pass.Depth == 0 ? 0 : pass.Frames[pass.Depth - 1].G + 1;
    uint8_t fromCell = 0;
    uint8_t fromDirection = 0;
    if (pass.Depth > 0) {
        const Frame& parent = pass.Frames[pass.Depth - 1];
        const Child& child = parent.Children[parent.Next - 1];
        fromCell = child.Cell;
        fromDirection = child.Direction;
    }
    Record claim;
    claim.Distance = static_cast<uint16_t>(openingBound);
    claim.Depth = static_cast<uint16_t>(g);
    claim.Pass = pass.Number;
    claim.Open = true;
    const size_t slot = table.Store(openingKey, claim);
    // The key stays where it is while the path grows: frames move, their
    // keys' storage does not.
    Frame& frame = pass.Push(*opening);
    frame.Key.assign(openingKey, openingKey + keyWords);
    frame.G = g;
    frame.Bound = openingBound;
    frame.Slot = slot;
    frame.Cell = fromCell;
    frame.Direction = fromDirection;
    ++Result.Expanded;
    if (Result.Expanded > Limits.MaxExpanded) {
        Finish(SolveVerdict::Undecided, "expansion limit");
        return true;
    }

    const BoardModel& board = frame.Board;
    BoardModel& next = pass.Next;
    const bool searchedOn = ForEachMoveOnward(board, next, [&](int32_t cell, uint8_t direction) {
        if (next.IsEmpty()) {
            // A win one move on, within the pass's limit: nothing shorter
            // is left, as earlier passes found no win within theirs.
            frame.Children.push_back({0, 0, static_cast<uint8_t>(cell), direction});
            Result.Solution = pass.Path(frame, frame.Children.size() - 1);
            Finish(SolveVerdict::Solvable, {});
            return false;
        }
        if (ProvedLost(next)) {
            return true;
        }
        const int32_t bound = Bound(Bounds, next);
        if (bound == LevelBounds::Lost) {
            return true;
        }
        const size_t at = frame.ChildKeys.size();
        frame.ChildKeys.resize(at + keyWords);
        next.PackKey(frame.ChildKeys.data() + at);
        frame.Children.push_back({at, bound, static_cast<uint8_t>(cell), direction});
        return true;
    });
    if (!searchedOn) {
        return true;
    }
    // The children likeliest to lead to a win first; ties in the order of the
    // board, so the answer is the same on every run.
    std::stable_sort(frame.Children.begin(), frame.Children.end(),
                     [](const Child& a, const Child& b) { return a.Bound < b.Bound; });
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

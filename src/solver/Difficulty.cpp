// The difficulty measure; see Difficulty.h for what it counts.
#include "solver/Difficulty.h"

#include "solver/Bounds.h"
#include "solver/LostBoard.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <unordered_map>
#include <vector>

namespace tintrove {

namespace {

// The same numbers from the same seed with every compiler and library.
class SplitMix {
public:
    explicit SplitMix(uint64_t seed) : State(seed) {}
    uint64_t Next() {
        // Unsigned arithmetic wraps by definition, so the overflow in this addition and in the
        // multiplications below gives the same bits on every platform.
        uint64_t z = (State += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 ... n - 1, n > 0.
    size_t Below(size_t n) { return static_cast<size_t>((Next() >> 11) % n); }

private:
    uint64_t State;
};

// The boards after each move that rests, in the order MovesThatRest lists
// the moves; a move is tried on a copy only when the game takes it.
template <typename Each> void ForEachMoveThatRests(const BoardModel& board, Each&& each) {
    BoardModel next = board; // assigned again for each move, in the memory it holds
    board.ForEachMoveThatRests(next, [&](int32_t, uint8_t) {
        // The callee gets a reference to the one scratch board, which the next move overwrites, so
        // it must take what it needs before it returns. Recursing from here is fine, since each
        // call of this function has its own scratch board.
        each(next);
        return true;
    });
}

std::string KeyOf(const BoardModel& board) {
    std::vector<uint8_t> bytes;
    board.AppendKey(bytes);
    return std::string(bytes.begin(), bytes.end());
}

// What the player sees of the boards it meets, each looked at once per level
// and known by its number: the boards its moves lead to, and what the
// lookahead found from there.
class Sight {
public:
    Sight(const SolverLevel& level, uint64_t maxWork) : Board(level), MaxWork(maxWork) {}

    // WinIn and LostIn are indexed by horizon, hence one slot more than MaxLookahead. WinIn holds
    // a count of moves, -1 for no win, or Unknown; LostIn holds 1, 0 or Unknown. Slot 0 stays
    // Unknown because both searches answer a zero horizon before they look here.
    struct Node {
        bool Empty = false;
        bool ProvedLost = false;
        bool Listed = false;
        std::vector<uint32_t> Children; // after each move that rests
        std::array<int8_t, DifficultyLimits::MaxLookahead + 1> WinIn;
        std::array<int8_t, DifficultyLimits::MaxLookahead + 1> LostIn;
    };

    // Gives equal boards the same number, found through their key. A new board is judged once,
    // here, but its moves are not tried until List needs them, so adding costs no work.
    uint32_t Add(const BoardModel& board) {
        Bytes.clear();
        board.AppendKey(Bytes);
        Key.assign(Bytes.begin(), Bytes.end());
        if (const auto known = Ids.find(Key); known != Ids.end()) {
            return known->second;
        }
        const auto [at, fresh] = Ids.try_emplace(Key, static_cast<uint32_t>(Nodes.size()));
        if (fresh) {
            Node node;
            node.Empty = board.IsEmpty();
            // An empty board is won, so it must not reach the lost tests. The proof runs only when
            // CanStillBeWon has not already settled the matter.
            node.ProvedLost = !node.Empty && (!board.CanStillBeWon() || IsProvedLost(board));
            node.WinIn.fill(Unknown);
            node.LostIn.fill(Unknown);
            Nodes.push_back(std::move(node));
            // The map's elements stay put when it rehashes, so this pointer remains good while the
            // entry exists. Nodes and Keys grow together, which keeps a board's number valid as an
            // index into both.
            Keys.push_back(&at->first);
        }
        return at->second;
    }

    // Lists the node's children; false once the work is spent.
    bool List(uint32_t id) {
        if (Nodes[id].Listed) {
            return true;
        }
        // The cap is tested only for a board not yet listed, so boards already listed can still be
        // read after the work is spent. Spent is never cleared again.
        if (Work >= MaxWork) {
            Spent = true;
            return false;
        }
        ++Work;
        Board.LoadKey(reinterpret_cast<const uint8_t*>(Keys[id]->data()));
        std::vector<uint32_t> children;
        // The children gather in a local vector because Add may grow Nodes and move every node.
        // Two moves that reach the same board leave its number here twice, so it weighs double in
        // the branching and in the random choice.
        ForEachMoveThatRests(Board, [&](const BoardModel& next) { children.push_back(Add(next)); });
        Nodes[id].Children = std::move(children);
        Nodes[id].Listed = true;
        return true;
    }

    // The reference holds only until the next Add, so a caller that may list more boards must
    // fetch the node again.
    const Node& Get(uint32_t id) const { return Nodes[id]; }

    // The fewest moves to a win of at most `horizon`, or -1.
    int32_t WinWithin(uint32_t id, int32_t horizon) {
        // Tested before the horizon, so that a board cleared by the last move in sight still
        // counts as a win. With horizon 1 and an empty child, the child gives 0 and this board
        // gives 1.
        if (Nodes[id].Empty) {
            return 0;
        }
        if (horizon == 0 || Nodes[id].ProvedLost) {
            return -1;
        }
        const auto h = static_cast<size_t>(horizon);
        if (Nodes[id].WinIn[h] != Unknown) {
            return Nodes[id].WinIn[h];
        }
        if (!List(id)) {
            return -1;
        }
        int32_t best = -1;
        // All children are tried, since a later one may win sooner than the first that wins.
        for (size_t i = 0; i < Nodes[id].Children.size(); ++i) {
            const int32_t win = WinWithin(Nodes[id].Children[i], horizon - 1);
            if (win >= 0 && (best < 0 || win + 1 < best)) {
                best = win + 1;
            }
        }
        // Once the work is spent, some child may have answered -1 merely for lack of it, so the
        // result is not remembered as fact.
        if (!Spent) {
            Nodes[id].WinIn[h] = static_cast<int8_t>(best);
        }
        return best;
    }

    // Whether every line of up to `horizon` moves ends proved lost or stuck.
    bool LostWithin(uint32_t id, int32_t horizon) {
        if (Nodes[id].Empty) {
            return false;
        }
        if (Nodes[id].ProvedLost) {
            return true;
        }
        // At the end of the lookahead a board not proved lost gets the benefit of the doubt, even
        // if it has no moves.
        if (horizon == 0) {
            return false;
        }
        const auto h = static_cast<size_t>(horizon);
        if (Nodes[id].LostIn[h] != Unknown) {
            return Nodes[id].LostIn[h] == 1;
        }
        if (!List(id)) {
            return false;
        }
        // Starting from true makes a listed board without children lost: that is how a stuck board
        // is recognised. One child that is not lost ends the loop.
        bool lost = true;
        for (size_t i = 0; i < Nodes[id].Children.size() && lost; ++i) {
            lost = LostWithin(Nodes[id].Children[i], horizon - 1);
        }
        if (!Spent) {
            Nodes[id].LostIn[h] = lost ? 1 : 0;
        }
        return lost;
    }

    size_t Size() const { return Nodes.size(); }
    bool IsSpent() const { return Spent; }
    uint64_t GetWork() const { return Work; }

private:
    static constexpr int8_t Unknown = -2;
    BoardModel Board;
    uint64_t MaxWork;
    uint64_t Work = 0;
    bool Spent = false;
    // Nodes grows while a node's children are read by index, never by reference.
    std::vector<Node> Nodes;
    std::vector<const std::string*> Keys;
    std::unordered_map<std::string, uint32_t> Ids;
    // The key being looked up, in memory kept from one look to the next.
    std::vector<uint8_t> Bytes;
    std::string Key;
};

// The distinct sequences of exactly `remaining` moves that empty the board.
class ShortestWinCount {
public:
    ShortestWinCount(const SolverLevel& level, uint64_t maxWork)
        : Bounds(level), MaxWork(maxWork) {}

    // Adds up the counts of the boards one move on, each with one move fewer to go. Results are
    // remembered per board and moves left, so lines that reach the same board by different orders
    // are counted in full but searched once.
    uint64_t Count(const BoardModel& board, int32_t remaining) {
        if (board.IsEmpty()) {
            return remaining == 0 ? 1 : 0;
        }
        // A lost board's bound is INT32_MAX, more than any number of moves left, so this one test
        // drops both lost boards and those too far from a win.
        if (remaining == 0 || Bounds.LowerBound(board) > remaining) {
            return 0;
        }
        std::string key = KeyOf(board);
        // The same board has different counts for different numbers of moves left, so that number
        // belongs to the key.
        key.push_back(static_cast<char>(remaining));
        if (const auto known = Memo.find(key); known != Memo.end()) {
            return known->second;
        }
        // Giving 0 for a board not searched can only make the totals above it too small, so a
        // capped count remains a lower bound.
        if (Work >= MaxWork) {
            Capped = true;
            return 0;
        }
        ++Work;
        uint64_t total = 0;
        ForEachMoveThatRests(board, [&](const BoardModel& next) {
            // Both terms are at most 2^62, so their sum fits in 64 bits before it is cut back to
            // the limit.
            total = std::min(total + Count(next, remaining - 1), Saturated);
        });
        Memo.emplace(std::move(key), total);
        return total;
    }

    bool IsCapped() const { return Capped; }
    uint64_t GetWork() const { return Work; }

private:
    static constexpr uint64_t Saturated = uint64_t{1} << 62;
    LevelBounds Bounds;
    uint64_t MaxWork;
    uint64_t Work = 0;
    bool Capped = false;
    std::unordered_map<std::string, uint64_t> Memo;
};

} // namespace

// For 7 expected moves, a dead share of 0.25, branching 8 and 4 shortest wins of 2 moves: log2(4)
// / 2 = 1 bit per winning move, choice = 3 - 1 = 2, and the score is 3 + 0.5 + 1 = 4.5. The inner
// maxima keep the logarithms away from zero.
double DifficultyScore(double expectedMoves, double deadMoveShare, double branching,
                       uint64_t shortestWins, int32_t optimum) {
    // Moves to choose from for each move of a shortest win, as a geometric mean.
    const double perWinningMove =
        optimum > 0 ? std::log2(static_cast<double>(std::max<uint64_t>(1, shortestWins))) / optimum
                    : 0.0;
    const double choice = std::max(0.0, std::log2(std::max(1.0, branching)) - perWinningMove);
    return std::log2(1.0 + std::max(0.0, expectedMoves)) + 2.0 * deadMoveShare + 0.5 * choice;
}

DifficultyReport MeasureDifficulty(const SolverLevel& level, int32_t optimum,
                                   const DifficultyLimits& limits) {
    DifficultyReport report;
    BoardModel start(level);
    start.CollectFinishedStacks();
    // The horizon indexes the fixed arrays in Sight::Node, so it must not exceed MaxLookahead.
    const int32_t lookahead = std::clamp(limits.Lookahead, 1, DifficultyLimits::MaxLookahead);
    const int32_t cap = std::max(1, limits.MaxMovesPerPlay);

    // A quarter of the work counts the shortest wins, the rest plays.
    const uint64_t countWork = limits.MaxWork / 4;
    if (optimum >= 0) {
        ShortestWinCount wins(level, countWork);
        report.ShortestWins = wins.Count(start, optimum);
        report.ShortestWinsCapped = wins.IsCapped();
        // A count cut short may have found nothing, yet a proven optimum means at least one such
        // win exists.
        if (report.ShortestWinsCapped && optimum > 0) {
            report.ShortestWins = std::max<uint64_t>(1, report.ShortestWins); // the solver's
        }
        report.Work += wins.GetWork();
    }

    // Work the count left over goes to the plays: of 20000, a count that listed 1200 boards leaves
    // them 18800.
    Sight sight(level, limits.MaxWork - std::min(limits.MaxWork, report.Work));
    const uint32_t startId = sight.Add(start);
    SplitMix random(limits.Seed);
    double totalCost = 0.0;
    uint64_t boardsLooked = 0;
    uint64_t movesSeen = 0;
    uint64_t deadSeen = 0;
    // The play that last stood on each board, by the board's number.
    std::vector<int32_t> seenIn;
    std::vector<uint32_t> choices;
    for (int32_t play = 0; play < limits.Plays && !sight.IsSpent(); ++play) {
        std::vector<uint32_t> line{startId};
        // Boards are stamped with the play's number, so a new play starts with none seen and
        // nothing has to be cleared. A number past the table's end belongs to a board no play has
        // stood on.
        const auto seen = [&](uint32_t id) { return id < seenIn.size() && seenIn[id] == play; };
        const auto see = [&](uint32_t id) {
            if (id >= seenIn.size()) {
                seenIn.resize(std::max<size_t>(sight.Size(), id + 1), -1);
            }
            seenIn[id] = play;
        };
        see(startId);
        int32_t cost = 0;
        bool finished = false;
        while (cost < cap && !sight.IsSpent()) {
            const uint32_t here = line.back();
            const int32_t win = sight.WinWithin(here, lookahead);
            // An answer found after the work ran out may be wrong, so the play stops before using
            // it. For a board the win search has already listed, List costs nothing.
            if (sight.IsSpent() || !sight.List(here)) {
                break;
            }
            const size_t moves = sight.Get(here).Children.size();
            if (moves > 0) {
                ++boardsLooked;
                movesSeen += moves;
                // Only boards proved lost on their own count as dead, not those the lookahead
                // finds lost. This comes before the win is taken, so the board a play wins from is
                // counted too.
                for (const uint32_t child : sight.Get(here).Children) {
                    deadSeen += sight.Get(child).ProvedLost ? 1 : 0;
                }
            }
            if (win >= 0) {
                cost += win;
                finished = true;
                break;
            }
            choices.clear();
            for (size_t i = 0; i < moves; ++i) {
                const uint32_t child = sight.Get(here).Children[i];
                // The move itself uses one step of the lookahead, which leaves one fewer for the
                // board behind it.
                if (!seen(child) && !sight.LostWithin(child, lookahead - 1)) {
                    choices.push_back(child);
                }
            }
            if (sight.IsSpent()) {
                break;
            }
            // One charge covers whichever follows, a move forward or an undo.
            ++cost;
            if (choices.empty()) {
                if (line.size() == 1) {
                    break; // nowhere to back up to: given up
                }
                // The board left behind keeps its stamp, so it is not chosen again in this play.
                // Each board is thus entered by a move at most once per play.
                line.pop_back();
            } else {
                const uint32_t next = choices[random.Below(choices.size())];
                see(next);
                line.push_back(next);
            }
        }
        if (sight.IsSpent()) {
            report.WorkCapped = true;
            break; // an unfinished play on the cap would count a guess
        }
        ++report.Plays;
        // A win found close to the cap can still overrun it: at cost 199 with a win in 2, the cost
        // of 201 is charged as the cap of 200, and the play counts as given up.
        if (!finished || cost >= cap) {
            ++report.GivenUpPlays;
            cost = cap;
        }
        totalCost += cost;
    }
    report.Work += sight.GetWork();
    report.ExpectedMoves = report.Plays > 0 ? totalCost / report.Plays : static_cast<double>(cap);
    if (report.Plays == 0) {
        report.WorkCapped = true;
    }
    // Both figures divide pooled totals: 30 moves seen over 5 boards give a branching of 6, and 3
    // dead ones among them a share of 0.1. Without any moves seen both are 0.
    report.Branching = boardsLooked > 0 ? static_cast<double>(movesSeen) / boardsLooked : 0.0;
    report.DeadMoveShare = movesSeen > 0 ? static_cast<double>(deadSeen) / movesSeen : 0.0;
    report.Score = DifficultyScore(report.ExpectedMoves, report.DeadMoveShare, report.Branching,
                                   report.ShortestWins, optimum);
    return report;
}

std::vector<double> RunningMedians(const std::vector<double>& scoresInPlayOrder) {
    std::vector<double> medians(scoresInPlayOrder.size(), 0.0);
    for (size_t i = 1; i < scoresInPlayOrder.size(); ++i) {
        // Copies the scores just before i, so sorting leaves the play order untouched. For i = 2
        // the window is 0 to 1; for i = 7 it is 2 to 6.
        std::vector<double> before(scoresInPlayOrder.begin() +
                                       static_cast<ptrdiff_t>(i - std::min<size_t>(i, 5)),
                                   scoresInPlayOrder.begin() + static_cast<ptrdiff_t>(i));
        std::sort(before.begin(), before.end());
        const size_t half = before.size() / 2;
        // An even window, possible only near the start, takes the mean of its two middle scores: 1
        // and 3 give 2.
        medians[i] =
            before.size() % 2 == 1 ? before[half] : (before[half - 1] + before[half]) / 2.0;
    }
    return medians;
}

std::vector<DifficultySpike> FindDifficultySpikes(const std::vector<double>& scoresInPlayOrder,
                                                  double margin) {
    std::vector<DifficultySpike> spikes;
    const std::vector<double> medians = RunningMedians(scoresInPlayOrder);
    for (size_t i = 1; i < scoresInPlayOrder.size(); ++i) {
        // A score exactly the margin above the median is no spike. A spike still enters the
        // windows of the levels after it, where the median damps its pull.
        if (scoresInPlayOrder[i] > medians[i] + margin) {
            spikes.push_back({i, scoresInPlayOrder[i], medians[i]});
        }
    }
    return spikes;
}

std::string DescribeDifficulty(const DifficultyReport& report) {
    char text[160];
    // snprintf never writes past the buffer and always ends the text, so an overlong description
    // would be cut at 159 characters.
    std::snprintf(text, sizeof text,
                  "difficulty %.1f (player %.1f moves%s, dead %.0f%%, branching %.1f, %s%llu "
                  "shortest wins)",
                  report.Score, report.ExpectedMoves, report.WorkCapped ? " capped" : "",
                  100.0 * report.DeadMoveShare, report.Branching,
                  report.ShortestWinsCapped ? "at least " : "",
                  static_cast<unsigned long long>(report.ShortestWins));
    return text;
}

} // namespace tintrove

// What each lower bound of the search pays for itself: the states the search
// opens and the time it takes with the old bound alone, with each new one
// beside it, and with all of them, in the same run. Positions are random walks
// of 0 to 10 moves from the start of the eight shipped levels whose proofs from
// the start took the most states with the old bound, searched with the limits
// the game's hint has; every shipped level proved from its start; and the
// harder levels of bench/levels/.
#include "../tests/support/ShippedLevels.h"
#include "BenchLevelFiles.h"
#include "board/RingsGridAnalysisManager.h"
#include "solver/Solver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace tintrove {
namespace {

constexpr int PositionsPerLevel = 30;
constexpr int LongestWalk = 10;

struct BoundSet {
    const char* Name;
    uint32_t Kinds;
};
constexpr BoundSet BoundSets[] = {
    {"old", CellsBound},
    {"old+spread", CellsBound | SpreadBound},
    {"old+gathering", CellsBound | GatheringBound},
    {"old+colour", CellsBound | ColourGatheringBound},
    {"old+spread+colour", CellsBound | SpreadBound | ColourGatheringBound},
    {"default: all but spread", DefaultBounds},
    {"all", AllBounds},
};

// The hint's own limits.
SolveLimits HintLimits(uint32_t kinds) {
    SolveLimits limits = RingsGridAnalysisManager::DefaultLimits();
    limits.Bounds = kinds;
    return limits;
}

const std::vector<ShippedLevel>& Shipped() {
    static const std::vector<ShippedLevel> levels = LoadShippedLevels().Levels;
    return levels;
}

// Random positions of the eight levels named, the same every run, each with
// the level it is of and the moves that reach it, as `tintrove replay` takes them.
struct Position {
    BoardModel Board;
    std::string Walk;
};

const std::vector<Position>& Positions() {
    static const std::vector<Position> positions = [] {
        static const char* const Names[] = {"Level_0073.txt", "Level_0074.txt", "Level_0058.txt",
                                            "Level_0070.txt", "Level_0069.txt", "Level_0066.txt",
                                            "Level_0057.txt", "Level_0065.txt"};
        std::vector<Position> all;
        uint64_t seed = 1;
        for (const char* name : Names) {
            for (const ShippedLevel& level : Shipped()) {
                if (level.Name != name) {
                    continue;
                }
                for (int p = 0; p < PositionsPerLevel; ++p) {
                    std::mt19937_64 random(seed++);
                    BoardModel board(level.Model);
                    board.CollectFinishedStacks();
                    std::string text = "data/Levels/" + level.Name + " close-rules";
                    const int walk = static_cast<int>(random() % (LongestWalk + 1));
                    for (int step = 0; step < walk && !board.IsEmpty(); ++step) {
                        const std::vector<ModelMove> moves = board.MovesThatRest();
                        if (moves.empty()) {
                            break;
                        }
                        const ModelMove move = moves[random() % moves.size()];
                        board.Play(move);
                        text += " " + MoveText(move);
                    }
                    all.push_back({board, text});
                }
            }
        }
        return all;
    }();
    return positions;
}

// Arg: the bound set. The positions the default set leaves not known go to
// the error stream as `tintrove replay` arguments, to study by hand.
void HintPositionsByBound(benchmark::State& state) {
    const BoundSet& set = BoundSets[state.range(0)];
    const std::vector<Position>& positions = Positions();
    std::vector<double> ms;
    uint64_t expanded = 0;
    int unknown = 0;
    for (auto _ : state) {
        for (const Position& position : positions) {
            const SolveResult result = SolvePosition(position.Board, HintLimits(set.Kinds));
            ms.push_back(result.Milliseconds);
            expanded += result.Expanded;
            const bool known = result.Verdict != SolveVerdict::Undecided;
            unknown += known ? 0 : 1;
            if (!known && set.Kinds == DefaultBounds) {
                std::fprintf(stderr, "not known: %s\n", position.Walk.c_str());
            }
        }
    }
    std::sort(ms.begin(), ms.end());
    state.SetLabel(set.Name);
    state.counters["positions"] = static_cast<double>(positions.size());
    state.counters["states"] = static_cast<double>(expanded);
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[ms.size() * 95 / 100];
    state.counters["worst_ms"] = ms.back();
    state.counters["not_known"] = unknown;
}
BENCHMARK(HintPositionsByBound)->DenseRange(0, 6)->Iterations(1)->Unit(benchmark::kMillisecond);

// Arg: the bound set. Every shipped level proved from its start.
void ShippedSetByBound(benchmark::State& state) {
    const BoundSet& set = BoundSets[state.range(0)];
    SolveLimits limits;
    limits.Bounds = set.Kinds;
    uint64_t expanded = 0;
    uint64_t most = 0;
    for (auto _ : state) {
        for (const ShippedLevel& level : Shipped()) {
            const SolveResult result = SolveLevel(level.Model, limits);
            expanded += result.Expanded;
            most = std::max(most, result.Expanded);
        }
    }
    state.SetLabel(set.Name);
    state.counters["states"] = static_cast<double>(expanded);
    state.counters["most_states"] = static_cast<double>(most);
}
BENCHMARK(ShippedSetByBound)->DenseRange(0, 6)->Iterations(1)->Unit(benchmark::kMillisecond);

// Args: the level's place in bench/levels/, the bound set (old, default, all).
void BenchLevelByBound(benchmark::State& state) {
    static const std::vector<std::pair<std::string, SolverLevel>> levels =
        benchlevels::BenchLevels();
    const auto which = static_cast<size_t>(state.range(0));
    if (which >= levels.size()) {
        state.SkipWithError("no such level in bench/levels");
        return;
    }
    static constexpr size_t Sets[] = {0, 5, 6};
    const BoundSet& set = BoundSets[Sets[state.range(1)]];
    SolveLimits limits;
    limits.TimeoutSeconds = 60.0;
    limits.Bounds = set.Kinds;
    SolveResult last;
    for (auto _ : state) {
        last = SolveLevel(levels[which].second, limits);
    }
    state.SetLabel(levels[which].first + " " + set.Name);
    state.counters["optimum"] = last.Verdict == SolveVerdict::Solvable
                                    ? static_cast<double>(last.Solution.size())
                                    : -1.0;
    state.counters["states"] = static_cast<double>(last.Expanded);
}
BENCHMARK(BenchLevelByBound)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tintrove

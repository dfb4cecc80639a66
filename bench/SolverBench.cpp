// The solver's speed: states per second on a fixed shipped level with the
// bound the search had before the stronger ones (so the figure is the state
// handling alone), beside a plain breadth-first search of the same level as
// the yardstick of the same run; the hardest shipped level with every bound;
// the whole shipped set; and the harder levels kept in bench/levels/.
#include "../tests/support/BreadthFirstSearch.h"
#include "../tests/support/ShippedLevels.h"
#include "BenchLevelFiles.h"
#include "solver/Solver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tintrove {
namespace {

std::vector<SolverLevel> ShippedLevels() {
    std::vector<SolverLevel> levels;
    for (ShippedLevel& level : LoadShippedLevels().Levels) {
        levels.push_back(std::move(level.Model));
    }
    return levels;
}

const SolverLevel& ShippedModel(const char* name) {
    static std::vector<ShippedLevel> all = LoadShippedLevels().Levels;
    for (const ShippedLevel& level : all) {
        if (level.Name == name) {
            return level.Model;
        }
    }
    std::abort();
}

// The level whose proof took the most states before the stronger bounds.
constexpr const char* SpeedLevel = "Level_0073.txt";

// Arg 0: best-first, as the search runs while its states fit the cap; 1: by
// deepening, as it goes on once they would not.
void SolveStatesPerSecond(benchmark::State& state) {
    const SolverLevel& level = ShippedModel(SpeedLevel);
    SolveLimits limits;
    limits.Bounds = CellsBound;
    limits.StartDeepening = state.range(0) == 1;
    uint64_t expanded = 0;
    SolveResult last;
    for (auto _ : state) {
        last = SolveLevel(level, limits);
        expanded += last.Expanded;
    }
    state.SetLabel(state.range(0) == 1 ? "deepening" : "best-first");
    state.counters["states/s"] =
        benchmark::Counter(static_cast<double>(expanded), benchmark::Counter::kIsRate);
    state.counters["states"] = static_cast<double>(last.Expanded);
    state.counters["optimum"] = static_cast<double>(last.Solution.size());
    state.counters["MB"] = static_cast<double>(last.MemoryBytes) / (1 << 20);
}
BENCHMARK(SolveStatesPerSecond)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The yardstick: a plain breadth-first search of the same level, every
// state kept whole in an ordered set, states taken off its queue per second.
void BreadthFirstYardstick(benchmark::State& state) {
    BoardModel start(ShippedModel(SpeedLevel));
    start.CollectFinishedStacks();
    uint64_t states = 0;
    for (auto _ : state) {
        // The first 50,000 states it takes are plenty to time, in bounded memory.
        size_t taken = 0;
        std::set<std::vector<uint8_t>> seen{testsupport::WholeState(start)};
        std::deque<std::pair<BoardModel, int>> queue{{start, 0}};
        const SolverLevel& level = start.GetLevel();
        while (!queue.empty() && taken < 50'000) {
            const auto [board, depth] = queue.front();
            queue.pop_front();
            ++taken;
            for (int32_t cell = 0; cell < level.CellCount(); ++cell) {
                for (uint8_t d = 0; d < 4; ++d) {
                    BoardModel next = board;
                    if (next.Play({level.CellX(cell), level.CellY(cell),
                                   static_cast<ModelDirection>(d)}) == MoveOutcome::Rested &&
                        seen.insert(testsupport::WholeState(next)).second) {
                        queue.emplace_back(next, depth + 1);
                    }
                }
            }
        }
        states += taken;
    }
    state.counters["states/s"] =
        benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}
BENCHMARK(BreadthFirstYardstick)->Unit(benchmark::kMillisecond);

// The selection pass solves each level once before the timed loop, so loading and choosing stay
// out of the measurement.
void SolveHardestShippedLevel(benchmark::State& state) {
    const std::vector<SolverLevel> levels = ShippedLevels();
    // Points into levels, so that vector must outlive the timed loop and must not be resized.
    const SolverLevel* hardest = nullptr;
    uint64_t most = 0;
    for (const SolverLevel& level : levels) {
        const SolveResult result = SolveLevel(level);
        // The null test takes the first level even if it expanded 0 states. The strict comparison
        // keeps the earlier level on a tie: counts of 40, 90, 90 pick the second.
        if (hardest == nullptr || result.Expanded > most) {
            hardest = &level;
            most = result.Expanded;
        }
    }
    uint64_t expanded = 0;
    for (auto _ : state) {
        const SolveResult result = SolveLevel(*hardest);
        expanded += result.Expanded;
        benchmark::DoNotOptimize(result);
    }
    // The sum over all iterations is divided by the measured time: 10 solves of 5000 states in 2 s
    // report 25000.
    state.counters["states/s"] =
        benchmark::Counter(static_cast<double>(expanded), benchmark::Counter::kIsRate);
    state.counters["states"] = static_cast<double>(most);
}
BENCHMARK(SolveHardestShippedLevel)->Unit(benchmark::kMillisecond);

void SolveShippedSet(benchmark::State& state) {
    const std::vector<SolverLevel> levels = ShippedLevels();
    for (auto _ : state) {
        for (const SolverLevel& level : levels) {
            benchmark::DoNotOptimize(SolveLevel(level));
        }
    }
    state.counters["levels"] = static_cast<double>(levels.size());
}
// A single iteration is fixed, so the library does not repeat the whole set to fill its minimum
// time.
BENCHMARK(SolveShippedSet)->Unit(benchmark::kMillisecond)->Iterations(1);

// Arg: the level's place in bench/levels/, by name.
void SolveBenchLevel(benchmark::State& state) {
    static const std::vector<std::pair<std::string, SolverLevel>> levels =
        benchlevels::BenchLevels();
    const auto which = static_cast<size_t>(state.range(0));
    if (which >= levels.size()) {
        state.SkipWithError("no such level in bench/levels");
        return;
    }
    SolveLimits limits;
    limits.TimeoutSeconds = 60.0;
    SolveResult last;
    for (auto _ : state) {
        last = SolveLevel(levels[which].second, limits);
    }
    state.SetLabel(levels[which].first);
    state.counters["optimum"] = last.Verdict == SolveVerdict::Solvable
                                    ? static_cast<double>(last.Solution.size())
                                    : -1.0;
    state.counters["states"] = static_cast<double>(last.Expanded);
    state.counters["MB"] = static_cast<double>(last.MemoryBytes) / (1 << 20);
}
BENCHMARK(SolveBenchLevel)->DenseRange(0, 3)->Iterations(1)->Unit(benchmark::kMillisecond);

// The bench level of the most states on 1, 2, 4 and 8 threads: wall time
// beside the one thread of the same run.
void SolveOnThreads(benchmark::State& state) {
    static const std::vector<std::pair<std::string, SolverLevel>> levels =
        benchlevels::BenchLevels();
    const auto found = std::find_if(levels.begin(), levels.end(), [](const auto& level) {
        return level.first == "Dense6x6_8Colours3Rules_Opt13.txt";
    });
    if (found == levels.end()) {
        state.SkipWithError("no Dense6x6_8Colours3Rules_Opt13.txt in bench/levels");
        return;
    }
    SolveLimits limits;
    limits.TimeoutSeconds = 60.0;
    limits.Threads = static_cast<int32_t>(state.range(0));
    SolveResult last;
    for (auto _ : state) {
        last = SolveLevel(found->second, limits);
    }
    state.counters["optimum"] = static_cast<double>(last.Solution.size());
    state.counters["states"] = static_cast<double>(last.Expanded);
}
BENCHMARK(SolveOnThreads)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tintrove

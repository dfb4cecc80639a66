// The solver's speed: states expanded per second on the hardest shipped level,
// and the time to prove the whole shipped set optimal, one level after another
// on one core.
#include "../tests/support/ShippedLevels.h"
#include "solver/Solver.h"

#include <benchmark/benchmark.h>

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

} // namespace
} // namespace tintrove

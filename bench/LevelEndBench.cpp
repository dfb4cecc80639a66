// The level end in the whole game scene headless: a shipped level played to
// its win along the solver's shortest win, then every frame from the win to
// the level-complete screen (the rings flying out of their destinations onto
// the picture, their stamps and paint, the reveal) timed and its heap
// allocations counted one by one.
#include "../tests/support/ShippedLevels.h"
#include "AllocationCounter.h"
#include "board/RingsGridManager.h"
#include "core/GameData.h"
#include "frontends/headless/HeadlessGame.h"
#include "hub/GameState.h"
#include "platform/storage/MemorySettingsStore.h"
#include "solver/Solver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace tintrove {
namespace {

// The level played: of the largest shipped boards (5 x 5), the last.
constexpr const char* LevelName = "Level_0077.txt";

// Each iteration builds the scene and plays the level to its win with the
// timer stopped, then times the level end's frames until the level-complete
// screen opens. The counters are over every iteration: the slowest frame's
// time and the allocations it made, the most allocations any one frame made,
// and the allocations and frames of one whole level end.
void LevelEndFrames(benchmark::State& state) {
    const ShippedLevelSet shipped = LoadShippedLevels();
    const auto level =
        std::find_if(shipped.Levels.begin(), shipped.Levels.end(),
                     [](const ShippedLevel& each) { return each.Name == LevelName; });
    if (level == shipped.Levels.end()) {
        state.SkipWithError("the level is not shipped");
        return;
    }
    const SolveResult win = SolveLevel(level->Model);
    if (win.Verdict != SolveVerdict::Solvable) {
        state.SkipWithError("the level has no win");
        return;
    }
    const GameData data =
        SingleLevelGameData(std::string(TINTROVE_SOURCE_DIR) + "/data", level->Name, level->Text);

    double worstFrameUs = 0.0;
    uint64_t worstFrameAllocations = 0;
    uint64_t mostAllocations = 0;
    uint64_t allocations = 0;
    uint64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        MemorySettingsStore store;
        HeadlessGame game(store, data, 60, 1);
        game.StartLevel();
        if (!game.GetBoard()->GetIsLevelCompleted()) {
            game.CloseRulesPopup();
        }
        for (const ModelMove& move : win.Solution) {
            game.RunUntilRest();
            game.SwipeMove(move);
        }
        if (!game.RunUntil([&] { return game.GetBoard()->GetIsLevelCompleted(); })) {
            state.SkipWithError("the level was not won");
            break;
        }
        state.ResumeTiming();
        bool complete = false;
        for (int frame = 0; !complete && frame < 60 * 30; ++frame) {
            const uint64_t before = AllocationCount();
            const auto start = std::chrono::steady_clock::now();
            game.GetDriver().RunFrames(1);
            const auto end = std::chrono::steady_clock::now();
            const uint64_t made = AllocationCount() - before;
            const double us = std::chrono::duration<double, std::micro>(end - start).count();
            if (us > worstFrameUs) {
                worstFrameUs = us;
                worstFrameAllocations = made;
            }
            mostAllocations = std::max(mostAllocations, made);
            allocations += made;
            ++frames;
            complete = game.GetState() == GameState::LevelComplete;
        }
        if (!complete) {
            state.SkipWithError("the level-complete screen did not open");
            break;
        }
    }
    const auto iterations = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["worst_frame_us"] = worstFrameUs;
    state.counters["worst_frame_allocs"] = static_cast<double>(worstFrameAllocations);
    state.counters["most_allocs_in_a_frame"] = static_cast<double>(mostAllocations);
    state.counters["allocs_per_level_end"] = static_cast<double>(allocations) / iterations;
    state.counters["frames"] = static_cast<double>(frames) / iterations;
}
BENCHMARK(LevelEndFrames)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tintrove

// The hint's and "still winnable?"'s answers through the real game, with the
// background work on a worker thread as the desktop window runs it, from
// random positions of five hard shipped levels, reached by swipes. "Still
// winnable?" is timed from the frame in which the board's analysis sees it at
// rest to the frame its answer arrives; the hint from a press in that same frame, the worst moment,
// to the frame its hand shows (or it says it gave up). Frames run back to
// back, so each figure is the search plus at most a frame.
#include "../tests/support/ShippedLevels.h"
#include "board/RingsGridAnalysisManager.h"
#include "board/RingsGridManager.h"
#include "core/GameData.h"
#include "flow/InGameHintManager.h"
#include "frontends/headless/HeadlessGame.h"
#include "platform/scene/Scene.h"
#include "platform/services/ThreadBackgroundWork.h"
#include "platform/storage/MemorySettingsStore.h"
#include "solver/Solver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

namespace tintrove {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int PositionsPerLevel = 16;
constexpr int LongestWalk = 8;

// The five shipped levels whose proof from the start took the most states
// before boards that cannot be won were recognised without a search; named,
// so that the figures of one version of the solver compare with another's.
const std::vector<ShippedLevel>& HardestLevels() {
    static const std::vector<ShippedLevel> hardest = [] {
        static const char* const Names[] = {"Level_0073.txt", "Level_0062.txt", "Level_0074.txt",
                                            "Level_0058.txt", "Level_0070.txt"};
        const std::vector<ShippedLevel> all = LoadShippedLevels().Levels;
        std::vector<ShippedLevel> five;
        for (const char* name : Names) {
            for (const ShippedLevel& level : all) {
                if (level.Name == name) {
                    five.push_back(level);
                }
            }
        }
        return five;
    }();
    return hardest;
}

struct Timing {
    double WinnableMs = 0.0;
    double HintMs = 0.0;
    bool Known = false;
};

// One random position of `level`, reached by swipes, and the two answers' times.
Timing MeasurePosition(const ShippedLevel& level, uint64_t seed) {
    MemorySettingsStore store;
    const GameData data =
        SingleLevelGameData(std::string(TINTROVE_SOURCE_DIR) + "/data", level.Name, level.Text);
    HeadlessGame game(store, data, 60, seed);
    ThreadBackgroundWork worker(game.GetScene().GetMainThreadQueue());
    game.GetScene().SetBackgroundWork(&worker);
    game.StartLevel();
    game.CloseRulesPopup();

    std::mt19937_64 random(seed);
    BoardModel model(level.Model);
    model.CollectFinishedStacks();
    const int walk = static_cast<int>(random() % (LongestWalk + 1));
    for (int step = 0; step < walk && !model.IsEmpty(); ++step) {
        const std::vector<ModelMove> moves = model.MovesThatRest();
        if (moves.empty()) {
            break;
        }
        const ModelMove move = moves[random() % moves.size()];
        model.Play(move);
        game.SwipeMove(move);
        if (step + 1 < walk) {
            game.RunUntilRest();
        }
    }
    const RingsGridAnalysisManager& analysis = *game.GetRefs().Analysis;
    InGameHintManager& hint = *game.GetRefs().Hint;
    HeadlessDriver& driver = game.GetDriver();
    // The frame in which the analysis takes the resting board up.
    while (!analysis.IsSearching() && !analysis.HasAnswered()) {
        driver.RunFrames(1);
    }
    const Clock::time_point rest = Clock::now();
    hint.ShowHint();
    Timing timing;
    bool answered = analysis.HasAnswered();
    bool shown = !hint.IsFinding();
    timing.WinnableMs = timing.HintMs = 0.0;
    while (!answered || !shown) {
        driver.RunFrames(1);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - rest).count();
        if (!answered && analysis.HasAnswered()) {
            answered = true;
            timing.WinnableMs = ms;
        }
        if (!shown && !hint.IsFinding()) {
            shown = true;
            timing.HintMs = ms;
        }
    }
    const RingsGridAnalysisManager::Analysis* answer = analysis.GetAnalysis();
    timing.Known = answer != nullptr && answer->Verdict != SolveVerdict::Undecided;
    game.GetScene().SetBackgroundWork(nullptr);
    return timing;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

double Worst(const std::vector<double>& values) {
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

// Arg: the level, 0 for the hardest; 5 for all five together.
void HintAnswerTime(benchmark::State& state) {
    const std::vector<ShippedLevel>& levels = HardestLevels();
    const auto which = static_cast<size_t>(state.range(0));
    std::vector<double> hint;
    std::vector<double> winnable;
    int unknown = 0;
    for (auto _ : state) {
        for (size_t l = 0; l < levels.size(); ++l) {
            if (which < levels.size() && l != which) {
                continue;
            }
            for (int p = 0; p < PositionsPerLevel; ++p) {
                const Timing timing = MeasurePosition(levels[l], 1000 * l + p + 1);
                hint.push_back(timing.HintMs);
                winnable.push_back(timing.WinnableMs);
                unknown += timing.Known ? 0 : 1;
            }
        }
    }
    state.SetLabel(which < levels.size() ? levels[which].Name : "all five");
    state.counters["hint_median_ms"] = Median(hint);
    state.counters["hint_worst_ms"] = Worst(hint);
    state.counters["winnable_median_ms"] = Median(winnable);
    state.counters["winnable_worst_ms"] = Worst(winnable);
    state.counters["positions"] = static_cast<double>(hint.size());
    state.counters["not_known"] = unknown;
}
BENCHMARK(HintAnswerTime)->DenseRange(0, 5)->Iterations(1)->Unit(benchmark::kMillisecond);

// The search behind the hint and "still winnable?" (one search answers both)
// from reachable positions of every shipped level, on one core, within the
// game's own bounds: walks of 0 to 15 random moves from the start, ten per
// level, and every position along a shortest win from the start. Arg 0: the
// search as the game runs it; arg 1: the yardstick, the same search on the
// bound it had before the stronger ones.
void HintSearchFromReachablePositions(benchmark::State& state) {
    std::vector<BoardModel> positions;
    const std::vector<ShippedLevel> all = LoadShippedLevels().Levels;
    std::mt19937_64 random(20);
    for (const ShippedLevel& level : all) {
        BoardModel start(level.Model);
        start.CollectFinishedStacks();
        for (int walk = 0; walk < 10; ++walk) {
            BoardModel board = start;
            const int length = static_cast<int>(random() % 16);
            for (int step = 0; step < length && !board.IsEmpty(); ++step) {
                const std::vector<ModelMove> moves = board.MovesThatRest();
                if (moves.empty()) {
                    break;
                }
                board.Play(moves[random() % moves.size()]);
            }
            positions.push_back(board);
        }
        const SolveResult win = SolveLevel(level.Model);
        BoardModel along = start;
        for (const ModelMove& move : win.Solution) {
            positions.push_back(along);
            along.Play(move);
        }
    }
    SolveLimits limits = RingsGridAnalysisManager::DefaultLimits();
    if (state.range(0) == 1) {
        limits.Bounds = CellsBound;
    }
    std::vector<double> ms;
    int unknown = 0;
    int lost = 0;
    for (auto _ : state) {
        for (const BoardModel& position : positions) {
            const SolveResult result = SolvePosition(position, limits);
            ms.push_back(result.Milliseconds);
            unknown += result.Verdict == SolveVerdict::Undecided ? 1 : 0;
            lost += result.Verdict == SolveVerdict::Unsolvable ? 1 : 0;
        }
    }
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    state.SetLabel(state.range(0) == 1 ? "yardstick: the cells bound alone" : "as the game runs it");
    state.counters["positions"] = static_cast<double>(ms.size());
    state.counters["median_ms"] = Median(ms);
    state.counters["p95_ms"] = sorted.empty() ? 0.0 : sorted[sorted.size() * 95 / 100];
    state.counters["worst_ms"] = Worst(ms);
    state.counters["not_known"] = unknown;
    state.counters["lost"] = lost;
}
BENCHMARK(HintSearchFromReachablePositions)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tintrove

// The whole game scene headless: the cost of a frame on a 5 x 5 board while a
// five-ring stack flips onto a ring it mixes with, of a frame of a 5 x 5 and a
// 16 x 16 board at rest, and of the frame in which an undo puts that move
// back, with the heap allocations those frames make; and a scripted level
// played from its start to the win.
#include "AllocationCounter.h"
#include "BenchLevels.h"
#include "board/RingsGridManager.h"
#include "core/Constants.h"
#include "core/GameData.h"
#include "flow/InGameManager.h"
#include "frontends/headless/HeadlessGame.h"
#include "hub/RefGOManager.h"
#include "platform/storage/MemorySettingsStore.h"

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

namespace tintrove {
namespace {

// Red, blue, green, magenta; red on blue mixes to magenta.
// Row 0: four reds and a blue; (0, 1) is one more red; every other cell green.
constexpr const char* BusyLevel = "5 5 "
                                  "4278190335 4278190335 4278190335 4278190335 65535 "
                                  "4278190335 16711935 16711935 16711935 16711935 "
                                  "16711935 16711935 16711935 16711935 16711935 "
                                  "16711935 16711935 16711935 16711935 16711935 "
                                  "16711935 16711935 16711935 16711935 16711935 "
                                  "4278255615 4278255615 4278255615 4278255615 4278255615 "
                                  "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 "
                                  "5 1 4278190335 65535 4278255615";

using benchlevels::RowLevel;

struct Move {
    int32_t X;
    int32_t Y;
    Vec2 Direction;
};
constexpr Vec2 Up{0.0f, 1.0f};
constexpr Vec2 Right{1.0f, 0.0f};

GameData BenchLevel(const char* text) {
    return SingleLevelGameData(std::string(TINTROVE_SOURCE_DIR) + "/data", "Bench.txt", text);
}

// The moves that stack the five reds of row 0, the last of them onto the blue.
const std::vector<Move> StackOfFiveOntoBlue{
    {0, 1, Up}, {0, 0, Right}, {1, 0, Right}, {2, 0, Right}};

void Play(HeadlessGame& game, const std::vector<Move>& moves) {
    for (const Move& move : moves) {
        game.Swipe(move.X, move.Y, move.Direction);
        game.RunUntilRest();
    }
}

// One iteration is one frame while the stack of five flips onto the blue ring
// and merges. Between rounds, with the timer stopped, the board is reset and the
// stack of five built again.
void BusyBoardFrame(benchmark::State& state) {
    MemorySettingsStore store;
    const GameData data = BenchLevel(BusyLevel);
    HeadlessGame game(store, data, 60, 1);
    game.StartLevel();
    // The level has a rule, so its start opens the rules popup, under which
    // the board takes no swipe.
    game.CloseRulesPopup();

    uint64_t frames = 0;
    uint64_t allocations = 0;
    bool busy = false;
    for (auto _ : state) {
        if (!busy) {
            state.PauseTiming();
            game.Reset();
            game.RunUntilRest();
            Play(game, StackOfFiveOntoBlue);
            game.Swipe(3, 0, Right);
            if (game.GetBoard()->GetCurStepCount() != 5) {
                state.SkipWithError("the stack of five was not built and moved");
                break;
            }
            busy = true;
            state.ResumeTiming();
        }
        const uint64_t before = AllocationCount();
        game.GetDriver().RunFrames(1);
        allocations += AllocationCount() - before;
        ++frames;
        busy = !game.IsBoardAtRest();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BusyBoardFrame)->Unit(benchmark::kMicrosecond);

// An N x N board of one ring per cell in four colours, each cell's picture
// colour its ring's: nothing on it moves until a swipe, so a frame of it at
// rest should cost no more than looking, whatever the board's size.
std::string RestingLevel(int32_t size) {
    const uint32_t colors[] = {4278190335u, 16711935u, 65535u, 4294902015u};
    std::string cells;
    for (int32_t cell = 0; cell < size * size; ++cell) {
        cells += ' ';
        cells += std::to_string(colors[(cell + cell / size) % 4]);
    }
    return std::to_string(size) + " " + std::to_string(size) + cells + cells + " 999 0";
}

// One iteration is one frame of an N x N board of single rings at rest, once
// the board has settled. As in the other board rows no background work runs
// in the frames: the search for the board's chances has rows of its own.
void BoardAtRest(benchmark::State& state) {
    const auto size = static_cast<int32_t>(state.range(0));
    MemorySettingsStore store;
    const std::string text = RestingLevel(size);
    const GameData data = BenchLevel(text.c_str());
    // A player past the first play: the first-play guide, whose hand scans the
    // board for a move to show, is done and hidden.
    store.SetInt(std::string(Constants::PPNUXFinished), 1);
    HeadlessGame game(store, data, 60, 1);
    game.StartLevel();
    if (!game.RunUntilRest() || game.GetBoard()->GetIsLevelCompleted() ||
        game.GetBoard()->GetCurStepCount() != 0 || game.IsRulesPopupInTheWay()) {
        state.SkipWithError("the board did not come to rest untouched");
        return;
    }
    uint64_t frames = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = AllocationCount();
        game.GetDriver().RunFrames(1);
        allocations += AllocationCount() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BoardAtRest)->Arg(5)->Arg(16)->Unit(benchmark::kMicrosecond);

// One iteration is the frame in which an undo puts back the five-ring stack's
// move onto the blue ring (the merge undone, the ring it sent back returned,
// every ring sent flipping home). Between rounds, with the timer stopped, the
// undo plays out and the move is made again.
void UndoFrame(benchmark::State& state) {
    MemorySettingsStore store;
    const GameData data = BenchLevel(BusyLevel);
    HeadlessGame game(store, data, 60, 1);
    game.StartLevel();
    game.CloseRulesPopup();
    Play(game, StackOfFiveOntoBlue);
    uint64_t frames = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.RunUntilRest();
        Play(game, {{3, 0, Right}});
        if (game.GetBoard()->GetCurStepCount() != 5) {
            state.SkipWithError("the move to undo was not made");
            break;
        }
        game.Undo(); // the tap; its undo runs in the next frame
        state.ResumeTiming();
        const uint64_t before = AllocationCount();
        game.GetDriver().RunFrames(1);
        allocations += AllocationCount() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(UndoFrame)->Unit(benchmark::kMicrosecond);

// A whole level from "Goto InGame" to the win, scene building included.
void ScriptedLevelToWin(benchmark::State& state) {
    const GameData data = BenchLevel(RowLevel);
    const std::vector<Move> moves{{0, 0, Right}, {1, 0, Right}, {2, 0, Right}, {3, 0, Right}};
    bool won = true;
    for (auto _ : state) {
        MemorySettingsStore store;
        HeadlessGame game(store, data, 60, 1);
        game.StartLevel();
        Play(game, moves);
        won = game.RunUntil([&] { return game.GetBoard()->GetIsLevelCompleted(); }) && won;
    }
    if (!won) {
        state.SkipWithError("the scripted level was not won");
    }
}
BENCHMARK(ScriptedLevelToWin)->Unit(benchmark::kMillisecond);

// An N x N board of one ring per cell, all red, its picture the same.
std::string FullBoard(int size) {
    std::string text = std::to_string(size) + " " + std::to_string(size);
    for (int cell = 0; cell < 2 * size * size; ++cell) {
        text += " 4278190335";
    }
    return text + " 1 0";
}

// Starting the level again on a full N x N board: the old board's cells,
// rings and routines torn down and the new ones built, then one frame. Its
// cost per cell should not grow with the board.
void LevelRestart(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const std::string text = FullBoard(size);
    const GameData data = BenchLevel(text.c_str());
    MemorySettingsStore store;
    HeadlessGame game(store, data, 60, 1);
    game.StartLevel();
    InGameManager* level = game.GetRefs().Hub->InGameMgr.Get();
    for (auto _ : state) {
        level->StartNewGame();
        game.GetDriver().RunFrames(1);
    }
    state.counters["us_per_cell"] = benchmark::Counter(
        static_cast<double>(size * size),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(LevelRestart)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tintrove

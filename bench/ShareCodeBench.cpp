// Share codes and the level map: reading a code (its check, its level text
// through the reader, its moves) and turning a page of a map of many levels.
#include "core/GameData.h"
#include "core/LevelShareCode.h"
#include "core/LevelText.h"
#include "flow/LevelMapUIManager.h"
#include "frontends/headless/HeadlessGame.h"
#include "platform/scene/Scene.h"
#include "platform/storage/MemorySettingsStore.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace tintrove {
namespace {

// A 6 x 6 board of six colours, three rules and fifteen moves: about as long
// as the shipped levels' codes get.
std::string LargeCode() {
    LevelMetadata level;
    level.GridXSize = 6;
    level.GridYSize = 6;
    const uint32_t colours[] = {4278190335u, 65535u, 16711935u, 4294902015u, 4278255615u, 0u};
    level.StartGridData.assign(6, std::vector<uint32_t>(6));
    level.EndGridData.assign(6, std::vector<uint32_t>(6));
    for (size_t x = 0; x < 6; ++x) {
        for (size_t y = 0; y < 6; ++y) {
            level.StartGridData[x][y] = colours[(x + y) % 6];
            level.EndGridData[x][y] = colours[(x * 2 + y) % 6];
        }
    }
    level.BestMovesCount = 15;
    level.MixingRules = {{colours[0], colours[1], colours[4]},
                         {colours[1], colours[2], colours[3]},
                         {colours[0], colours[3], colours[2]}};
    std::vector<SharedMove> moves;
    for (int32_t i = 0; i < 15; ++i) {
        moves.push_back(SharedMove::Swipe(i % 5, i % 6, FlipDirection::Right));
    }
    return LevelShareCode::Make(level, moves);
}

void ShareCodeRead(benchmark::State& state) {
    const std::string code = LargeCode();
    for (auto _ : state) {
        ShareCodeReading read = LevelShareCode::Read(code);
        benchmark::DoNotOptimize(read);
    }
    state.SetLabel(std::to_string(code.size()) + " characters");
}
BENCHMARK(ShareCodeRead)->Unit(benchmark::kMicrosecond);

// The shipped levels repeated into a catalogue of `range(0)` levels, with
// progress halfway and a best result for every level cleared.
void LevelMapPage(benchmark::State& state) {
    const GameData shipped = LoadGameData(std::string(TINTROVE_SOURCE_DIR) + "/data");
    GameData data = shipped;
    const auto wanted = static_cast<size_t>(state.range(0));
    while (data.Catalogue.LevelCount() < wanted) {
        for (const LevelFilesPerStep& group : shipped.Catalogue.Groups) {
            data.Catalogue.Groups.push_back(group);
        }
    }
    MemorySettingsStore store;
    const auto reached = static_cast<int32_t>(wanted / 2);
    store.SetInt("pp_levels_cleared", reached);
    for (int32_t level = 0; level < reached; ++level) {
        store.SetInt("pp_level_" + std::to_string(level) + "_best", 10 + level % 7);
    }
    HeadlessGame game(store, data, 60, 1);
    game.GetDriver().RunFrames(1);
    game.Tap("MainCanvas/MainMenu/Levels");
    LevelMapUIManager& map =
        *game.GetScene().Find("MainCanvas/LevelMap")->GetComponent<LevelMapUIManager>();
    const int32_t pages = map.GetPageCount();
    int32_t page = 0;
    for (auto _ : state) {
        page = (page + 1) % pages;
        map.ShowPage(page);
    }
    state.SetLabel(std::to_string(data.Catalogue.LevelCount()) + " levels, " +
                   std::to_string(pages) + " pages");
}
BENCHMARK(LevelMapPage)->Arg(77)->Arg(300)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tintrove

// Reading a level text: a phone-sized 5 x 5 board and the largest board the
// game takes.
#include "core/LevelsManager.h"

#include <benchmark/benchmark.h>

#include <string>

namespace tintrove {
namespace {

// Writes the size twice, a start grid and a picture grid of size * size colours each, then 12, the
// rule count 2 and three colours per rule.
std::string LevelText(int size) {
    std::string text = std::to_string(size) + " " + std::to_string(size);
    const uint32_t colors[] = {4278190335u, 65535u, 16711935u, 0u};
    for (int grid = 0; grid < 2; ++grid) {
        for (int cell = 0; cell < size * size; ++cell) {
            // Every fourth cell is 0: at size 5, cells 3, 7 and so on to 23, six of the 25.
            text += " " + std::to_string(colors[cell % 4]);
        }
    }
    return text + " 12 2 4278190335 65535 4278255615 4278190335 16711935 4294902015";
}

void LoadMetadata(benchmark::State& state) {
    const std::string text = LevelText(static_cast<int>(state.range(0)));
    bool parsed = true;
    for (auto _ : state) {
        LevelParseResult result = LevelsManager::LoadMetadata(text);
        // One failed read keeps this false for the rest of the run.
        parsed = result.IsOk() && parsed;
        benchmark::DoNotOptimize(result);
    }
    if (!parsed) {
        state.SkipWithError("the level text did not parse");
    }
    // Bytes per second let the two board sizes be compared despite their different text lengths.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
}
BENCHMARK(LoadMetadata)->Arg(5)->Arg(16)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tintrove

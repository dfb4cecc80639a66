// What keeping progress costs: one save of a settings file as large as a long
// game makes it, reading such a text, and starting the game at the highest
// level a game can reach (every level's stars are looked up on the way).
#include "core/GameData.h"
#include "core/LevelsManager.h"
#include "frontends/headless/HeadlessGame.h"
#include "platform/storage/FileSettingsStore.h"
#include "platform/storage/MemorySettingsStore.h"
#include "platform/storage/SettingsText.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace tintrove {
namespace {

// The stars of `levels` levels and the other settings a game stores.
SettingsValues::Map ProgressOf(int64_t levels) {
    SettingsValues::Map values = {{"music_volume", 0.3f},
                                  {"sfx_volume", 1.0f},
                                  {"pp_coins_earned", int32_t{1234}},
                                  {"pp_launch_count", int32_t{57}},
                                  {"pp_levels_cleared", static_cast<int32_t>(levels)}};
    for (int64_t i = 0; i < levels; ++i) {
        values.emplace("pp_level_" + std::to_string(i) + "_stars", int32_t{3});
    }
    return values;
}

// One change saved whole: the text written to a temporary file, flushed,
// renamed over the old one and the folder flushed, on this machine's disk.
void SettingsSave(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "bench-settings-XXXXXX").string();
    if (::mkdtemp(dir.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        FileSettingsStore store(dir + "/settings.txt");
        store.Open();
        for (const auto& [key, value] : ProgressOf(state.range(0))) {
            if (const int32_t* i = std::get_if<int32_t>(&value)) {
                store.SetInt(key, *i);
            } else {
                store.SetFloat(key, std::get<float>(value));
            }
        }
        int32_t coins = 0;
        for (auto _ : state) {
            store.SetInt("pp_coins_earned", ++coins);
        }
        if (!store.LastError().empty()) {
            state.SkipWithError(store.LastError().c_str());
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(SettingsSave)->Arg(64)->Unit(benchmark::kMicrosecond);

void SettingsTextRead(benchmark::State& state) {
    const std::string text = SerializeSettingsText(ProgressOf(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseSettingsText(text));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(SettingsTextRead)->Arg(64)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Building the whole game scene on stored progress, up to its first frame.
void GameStartAtLevel(benchmark::State& state) {
    const GameData data = LoadGameData(std::string(TINTROVE_SOURCE_DIR) + "/data");
    MemorySettingsStore store;
    store.SetInt("pp_levels_cleared", static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        HeadlessGame game(store, data, 60, 1);
        game.RunSeconds(1.0f / 60.0f);
    }
}
BENCHMARK(GameStartAtLevel)->Arg(0)->Arg(LevelsManager::MaxLevelIdx)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tintrove

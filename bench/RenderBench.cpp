// Drawing one frame of the real game at 540 x 960 in the software GL context
// (Mesa llvmpipe, offscreen): a 5 x 5 board at rest and in the middle of a move.
// Draw calls and mesh instances are reported beside the time: instancing keeps
// draw calls to one per mesh and material kind, however many rings there are.
#include "content/GameData.h"
#include "content/GameRenderAssets.h"
#include "content/HeadlessGame.h"
#include "platform/assets/AssetFiles.h"
#include "platform/storage/MemorySettingsStore.h"
#include "render/GlApi.h"
#include "render/OffscreenContext.h"
#include "render/SceneRenderer.h"

#include <benchmark/benchmark.h>

#include <string>

namespace tintrove {
namespace {

constexpr int32_t Width = 540;
constexpr int32_t Height = 960;

std::string FiveByFive() {
    std::string text = "5 5";
    const uint32_t colors[] = {4278190335u, 16711935u, 65535u, 4294902015u};
    for (int grid = 0; grid < 2; ++grid) {
        for (int cell = 0; cell < 25; ++cell) {
            text += " " + std::to_string(grid == 0 ? colors[cell % 4] : 0u);
        }
    }
    return text + " 12 0";
}

void RenderFrame(benchmark::State& state, bool midMove) {
    std::string error;
    const auto samples = static_cast<int32_t>(state.range(0));
    const auto context = OffscreenContext::Create(Width, Height, error, samples);
    if (context == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    const RenderAssets assets = BuildGameRenderAssets();
    SceneRenderer renderer(assets);
    if (!renderer.Initialise(SceneRenderer::FindDefaultFont(), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    MemorySettingsStore store;
    const GameData data = SingleLevelGameData(FindDataFolder(), "bench", FiveByFive());
    HeadlessGame game(store, data, 60, 1);
    game.GetScene().GetScreen().Resize(Width, Height);
    game.StartLevel();
    if (midMove) {
        game.Swipe(0, 0, {1.0f, 0.0f});
        game.RunSeconds(0.1f);
    }
    for (auto _ : state) {
        context->Bind();
        renderer.Render(game.GetScene(), Width, Height);
        glFinish();
    }
    state.counters["draw_calls"] = renderer.GetStats().DrawCalls;
    state.counters["instances"] = static_cast<double>(renderer.GetStats().MeshInstances);
}

void RenderAtRest(benchmark::State& state) {
    RenderFrame(state, false);
}
void RenderMidMove(benchmark::State& state) {
    RenderFrame(state, true);
}
// The argument is the multisampling: 0 as a phone's default framebuffer, 4 as
// the screenshots use.
BENCHMARK(RenderAtRest)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RenderMidMove)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace tintrove

// Drawing one frame of the real game at 540 x 960 in the software GL context
// (Mesa llvmpipe, offscreen): a 5 x 5 board at rest, in the middle of a move,
// with the first-play guide's text, and while the won board's picture is being
// revealed through its live mask; the board at rest and mid-move again with the
// colour symbols shown; and a 10 x 10 board as the desktop window draws it on
// llvmpipe, with the edge smoothing on.
// Draw calls, mesh instances and heap allocations per frame are reported beside
// the time: instancing keeps draw calls to one per mesh and shading, and a
// steady frame allocates nothing.
#include "AllocationCounter.h"
#include "BenchLevels.h"
#include "core/Constants.h"
#include "core/GameData.h"
#include "destinations/TargetImageManager.h"
#include "frontends/headless/HeadlessGame.h"
#include "hub/RefGOManager.h"
#include "platform/assets/AssetFiles.h"
#include "platform/storage/MemorySettingsStore.h"
#include "render/GlApi.h"
#include "render/OffscreenContext.h"
#include "render/SceneRenderer.h"
#include "settings/SettingsManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace tintrove {
namespace {

constexpr int32_t Width = 540;
constexpr int32_t Height = 960;

using benchlevels::FullBoard;
using benchlevels::RowLevel;

// A picture of the board's size in pixels (100 per cell), soft bands of colour.
std::shared_ptr<const PixelImage> BandedPicture(int32_t cells) {
    const int32_t size = cells * TargetImageManager::GridPixelSize;
    auto image = std::make_shared<PixelImage>(size, size);
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            image->SetPixel(x, y,
                            {static_cast<uint8_t>(255 * x / size),
                             static_cast<uint8_t>(90 + y % 100),
                             static_cast<uint8_t>(255 - 255 * y / size), 255});
        }
    }
    return image;
}

enum class Moment { AtRest, MidMove, Guide, Reveal };

// Brings the game to the moment drawn; false when it does not get there.
bool PlayTo(HeadlessGame& game, Moment moment) {
    if (moment == Moment::MidMove) {
        game.Swipe(0, 0, {1.0f, 0.0f});
        game.RunSeconds(0.1f);
    } else if (moment == Moment::Reveal) {
        for (int32_t x = 0; x < 4; ++x) {
            game.Swipe(x, 0, {1.0f, 0.0f});
            game.RunUntilRest();
        }
        const TargetImageManager* picture = game.GetRefs().Hub->TargetImageMgr.Get();
        // Halfway through the last, board-wide stamp: the picture partly shown,
        // paint still flying.
        if (picture == nullptr ||
            !game.RunUntil([picture] { return picture->PerformFinalStamp; })) {
            return false;
        }
        game.RunSeconds(TargetImageManager::FinalStampDuration * 0.5f);
    }
    return true;
}

struct Setup {
    int32_t Samples = 0;
    bool Smoothing = false;
    int32_t BoardSize = 5;
    bool Symbols = false;
};

void RenderFrame(benchmark::State& state, Moment moment, Setup setup) {
    std::string error;
    const auto context = OffscreenContext::Create(Width, Height, error, setup.Samples);
    if (context == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    SceneRenderer renderer;
    renderer.SetEdgeSmoothing(setup.Smoothing);
    if (!renderer.Initialise(SceneRenderer::FindDefaultFont(), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    MemorySettingsStore store;
    if (moment != Moment::Guide) {
        store.SetInt(std::string(Constants::PPNUXFinished), 1);
    }
    store.SetInt(std::string(SettingsManager::SymbolsKey), setup.Symbols ? 1 : 0);
    GameData data =
        SingleLevelGameData(FindDataFolder(), "bench",
                            moment == Moment::Reveal ? RowLevel : FullBoard(setup.BoardSize));
    Sprite& picture = data.Catalogue.Groups.front().LevelMetas.front().TargetSprite;
    picture.Name = "bench-picture";
    picture.Image = BandedPicture(setup.BoardSize);
    HeadlessGame game(store, data, 60, 1);
    game.GetScene().GetScreen().Resize(Width, Height);
    game.StartLevel();
    if (!PlayTo(game, moment)) {
        state.SkipWithError("the level did not reach the moment drawn");
        return;
    }
    // The first frames upload what is new; the steady frames follow.
    for (int i = 0; i < 3; ++i) {
        context->Bind();
        renderer.Render(game.GetScene(), Width, Height);
    }
    uint64_t allocations = 0;
    for (auto _ : state) {
        context->Bind();
        const uint64_t before = AllocationCount();
        renderer.Render(game.GetScene(), Width, Height);
        allocations += AllocationCount() - before;
        glFinish();
    }
    state.counters["draw_calls"] = renderer.GetStats().DrawCalls;
    state.counters["instances"] = static_cast<double>(renderer.GetStats().MeshInstances);
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The argument is the multisampling: 0 as a phone's default framebuffer, 4 as
// the screenshots use.
void RenderAtRest(benchmark::State& state) {
    RenderFrame(state, Moment::AtRest, {static_cast<int32_t>(state.range(0))});
}
void RenderMidMove(benchmark::State& state) {
    RenderFrame(state, Moment::MidMove, {static_cast<int32_t>(state.range(0))});
}
void RenderGuide(benchmark::State& state) {
    RenderFrame(state, Moment::Guide, {static_cast<int32_t>(state.range(0))});
}
void RenderReveal(benchmark::State& state) {
    RenderFrame(state, Moment::Reveal, {static_cast<int32_t>(state.range(0))});
}
BENCHMARK(RenderAtRest)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RenderMidMove)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RenderGuide)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RenderReveal)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// With the colour symbols on every ring and stand; the argument is the
// multisampling.
void RenderSymbolsAtRest(benchmark::State& state) {
    RenderFrame(state, Moment::AtRest, {static_cast<int32_t>(state.range(0)), false, 5, true});
}
void RenderSymbolsMidMove(benchmark::State& state) {
    RenderFrame(state, Moment::MidMove, {static_cast<int32_t>(state.range(0)), false, 5, true});
}
BENCHMARK(RenderSymbolsAtRest)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RenderSymbolsMidMove)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The desktop window on a software rasteriser: no multisampling, the edges
// smoothed over the finished frame; the argument is the board's size.
void RenderWindowFrame(benchmark::State& state) {
    RenderFrame(state, Moment::AtRest, {0, true, static_cast<int32_t>(state.range(0))});
}
BENCHMARK(RenderWindowFrame)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace tintrove

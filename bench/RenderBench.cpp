// Drawing one frame of the real game at 540 x 960 in the software GL context
// (Mesa llvmpipe, offscreen): a 5 x 5 board at rest, in the middle of a move and
// while the won board's picture is being revealed.
// Draw calls and mesh instances are reported beside the time: instancing keeps
// draw calls to one per mesh and material kind, however many rings there are.
#include "BenchLevels.h"
#include "content/GameData.h"
#include "content/GameRenderAssets.h"
#include "content/HeadlessGame.h"
#include "destinations/TargetImageManager.h"
#include "hub/RefGOManager.h"
#include "platform/assets/AssetFiles.h"
#include "platform/storage/MemorySettingsStore.h"
#include "render/GlApi.h"
#include "render/OffscreenContext.h"
#include "render/SceneRenderer.h"

#include <benchmark/benchmark.h>

#include <memory>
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
            text += ' ';
            text += std::to_string(grid == 0 ? colors[cell % 4] : 0u);
        }
    }
    return text + " 12 0";
}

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

enum class Moment { AtRest, MidMove, Reveal };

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

void RenderFrame(benchmark::State& state, Moment moment) {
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
    GameData data = SingleLevelGameData(FindDataFolder(), "bench",
                                        moment == Moment::Reveal ? RowLevel : FiveByFive());
    Sprite& picture = data.Catalogue.Groups.front().LevelMetas.front().TargetSprite;
    picture.Name = "bench-picture";
    picture.Image = BandedPicture(5);
    HeadlessGame game(store, data, 60, 1);
    game.GetScene().GetScreen().Resize(Width, Height);
    game.StartLevel();
    if (!PlayTo(game, moment)) {
        state.SkipWithError("the level did not reach the reveal");
        return;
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
    RenderFrame(state, Moment::AtRest);
}
void RenderMidMove(benchmark::State& state) {
    RenderFrame(state, Moment::MidMove);
}
void RenderReveal(benchmark::State& state) {
    RenderFrame(state, Moment::Reveal);
}
// The argument is the multisampling: 0 as a phone's default framebuffer, 4 as
// the screenshots use.
BENCHMARK(RenderAtRest)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RenderMidMove)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RenderReveal)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace tintrove

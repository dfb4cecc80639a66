// The start's work that no longer waits on the GL context or on the GPU:
// baking the shipped font (on another thread while the window opens), and
// the smaller levels of an image made on the processor when it is first
// drawn: a sprite of 192 x 192 and the pictures of a 5 x 5 and a 16 x 16
// board (100 pixels a cell).
#include "render/FontAtlas.h"
#include "render/MipLevels.h"
#include "render/SceneRenderer.h"

#include <benchmark/benchmark.h>

namespace tintrove {
namespace {

void BakeShippedFont(benchmark::State& state) {
    const std::string path = SceneRenderer::FindDefaultFont();
    for (auto _ : state) {
        FontBake bake = BakeFont(path);
        if (!bake.Error.empty()) {
            state.SkipWithError(bake.Error.c_str());
            return;
        }
        benchmark::DoNotOptimize(bake.Pixels.data());
    }
}
BENCHMARK(BakeShippedFont)->Unit(benchmark::kMillisecond);

void MipChain(benchmark::State& state) {
    const auto side = static_cast<int32_t>(state.range(0));
    PixelImage image(side, side);
    for (size_t i = 0; i < image.Pixels.size(); ++i) {
        image.Pixels[i] = static_cast<uint8_t>(i * 7 % 251);
    }
    for (auto _ : state) {
        PixelImage level = NextMipLevel(image);
        while (level.Width > 1 || level.Height > 1) {
            level = NextMipLevel(level);
        }
        benchmark::DoNotOptimize(level.Pixels.data());
    }
}
BENCHMARK(MipChain)->Arg(192)->Arg(500)->Arg(1600)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tintrove

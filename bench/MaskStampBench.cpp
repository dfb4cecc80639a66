// The game-side cost of a frame of the picture's mask during the level end,
// on square boards of the given size, averaged over the frames of a whole
// stamp from a fresh mask: a ring's stamp growing for half a second, and the
// full reveal growing from the centre for a second. A copy of the whole mask
// is measured beside them as the yardstick.
#include "content/StampImage.h"
#include "core/LevelsManager.h"
#include "destinations/TargetImageManager.h"
#include "hub/RefGOManager.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace tintrove {
namespace {

constexpr float Delta = 1.0f / 60.0f;

struct MaskScene {
    Scene World;
    TargetImageManager* Picture = nullptr;

    explicit MaskScene(int32_t cells) {
        LevelsManager* levels = nullptr;
        World.Build([&](Scene& s) {
            auto& hub = s.CreateNode("Hub").AddComponent<RefGOManager>();
            levels = &s.CreateNode("Levels").AddComponent<LevelsManager>();
            Picture = &s.CreateNode("Picture").AddComponent<TargetImageManager>();
            hub.LevelsMgr = levels;
            Picture->RGOM = &hub;
            Picture->StampTexture = MakeStampTexture();
        });
        // Set once the catalogue (which has no levels here) has loaded.
        LevelMetadata level;
        level.GridXSize = cells;
        level.GridYSize = cells;
        levels->CurLevelMetadata = level;
        World.RunFrame(Delta);
    }
};

enum class Growth { RingStamp, Reveal };

// Each iteration is one frame, timed by hand: the mask is made afresh (not
// timed) whenever the stamp before has run its course.
void StampFrames(benchmark::State& state, Growth growth) {
    const auto cells = static_cast<int32_t>(state.range(0));
    MaskScene scene(cells);
    TargetImageManager& picture = *scene.Picture;
    const float length = growth == Growth::Reveal ? TargetImageManager::FinalStampDuration
                                                  : TargetImageManager::StampDuration;
    const auto framesPerStamp = static_cast<int>(length / Delta) + 1;
    int frame = framesPerStamp;
    int64_t rows = 0;
    for (auto _ : state) {
        if (frame == framesPerStamp) {
            picture.StartNewGame();
            if (growth == Growth::Reveal) {
                picture.MarkAllRingsStamped();
            } else {
                picture.StampColorAt(cells / 2, cells / 2, 0.0f);
            }
            frame = 0;
        }
        const auto start = std::chrono::steady_clock::now();
        scene.World.RunFrame(Delta);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        const PixelTexture::RowSpan uploaded = picture.Masktexture->GetUploadedRows();
        rows += uploaded.End - uploaded.Begin;
        ++frame;
    }
    state.counters["rows"] =
        benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kAvgIterations);
}

void StampingFrame(benchmark::State& state) {
    StampFrames(state, Growth::RingStamp);
}
void RevealFrame(benchmark::State& state) {
    StampFrames(state, Growth::Reveal);
}
BENCHMARK(StampingFrame)->Arg(5)->Arg(32)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(RevealFrame)->Arg(5)->Arg(10)->Arg(32)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The yardstick: one copy of a whole mask of the board's size.
void MaskCopy(benchmark::State& state) {
    const auto side = static_cast<size_t>(state.range(0) * TargetImageManager::GridPixelSize);
    std::vector<uint8_t> from(side * side * 4, 1);
    std::vector<uint8_t> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(MaskCopy)->Arg(5)->Arg(32)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tintrove

// One frame of the picture's mask during the level end, on square boards of
// the given size: a ring's stamp at (almost) full size with the changed rows
// uploaded, and the full reveal at full size, which writes and uploads the
// whole mask.
#include "content/StampImage.h"
#include "core/LevelsManager.h"
#include "destinations/TargetImageManager.h"
#include "hub/RefGOManager.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>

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
        Picture->StartNewGame();
        World.RunFrame(Delta);
    }

    // The clock time the next frame will show.
    float NextFrameTime() const { return static_cast<float>(World.GetClock().GetTime()) + Delta; }
};

void StampingFrame(benchmark::State& state) {
    const auto cells = static_cast<int32_t>(state.range(0));
    MaskScene scene(cells);
    for (auto _ : state) {
        // A stamp in its last frame of growth: 1.6 cells across.
        scene.Picture->StampEntries = {
            {Vec2Int(cells / 2, cells / 2), scene.NextFrameTime() - 0.499f, 0.0f}};
        scene.World.RunFrame(Delta);
    }
    state.counters["rows"] =
        static_cast<double>(scene.Picture->Masktexture->GetUploadedRows().End -
                            scene.Picture->Masktexture->GetUploadedRows().Begin);
}
BENCHMARK(StampingFrame)->Arg(5)->Arg(10)->Unit(benchmark::kMicrosecond);

void RevealFrame(benchmark::State& state) {
    MaskScene scene(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        scene.Picture->PerformFinalStamp = true;
        scene.Picture->FinalStampStartTime = scene.NextFrameTime() - 0.999f;
        scene.World.RunFrame(Delta);
    }
    state.counters["rows"] =
        static_cast<double>(scene.Picture->Masktexture->GetUploadedRows().End -
                            scene.Picture->Masktexture->GetUploadedRows().Begin);
}
BENCHMARK(RevealFrame)->Arg(5)->Arg(10)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tintrove

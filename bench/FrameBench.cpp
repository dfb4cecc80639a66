// The fixed cost of a frame: an otherwise empty scene with 1,000 idle components.
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>

namespace tintrove {
namespace {

struct Idle : Component {
    int Frames = 0;
    void OnUpdate() override { ++Frames; }
};

void HeadlessFrame(benchmark::State& state) {
    Scene scene;
    scene.Build([&](Scene& s) {
        for (int64_t i = 0; i < state.range(0); ++i) {
            s.CreateNode("Idle").AddComponent<Idle>();
        }
    });
    scene.RunFrame(1.0f / 60.0f); // starts them
    for (auto _ : state) {
        scene.RunFrame(1.0f / 60.0f);
    }
}
BENCHMARK(HeadlessFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tintrove

// Making the game's sounds: every clip of the bank from nothing, the effects
// alone (what the first plays can wait for) and the music loop alone (what a
// worker or the frames' budget spreads out), and creating the bank, which
// every run pays, headless tools included.
#include "audio/SoundBank.h"

#include <benchmark/benchmark.h>

namespace tintrove {
namespace {

// 0: every clip; 1: the effects; 2: the music.
void SynthesiseSounds(benchmark::State& state) {
    size_t samples = 0;
    for (auto _ : state) {
        const SoundBank bank = SoundBank::Create();
        for (const auto& clip : bank.AllClips()) {
            const bool music = clip == bank.MusicLeft || clip == bank.MusicRight;
            if ((state.range(0) == 1 && music) || (state.range(0) == 2 && !music)) {
                continue;
            }
            samples += clip->GetSamples().size();
        }
    }
    state.counters["samples/s"] =
        benchmark::Counter(static_cast<double>(samples), benchmark::Counter::kIsRate);
}
BENCHMARK(SynthesiseSounds)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void CreateSoundBank(benchmark::State& state) {
    for (auto _ : state) {
        SoundBank bank = SoundBank::Create();
        benchmark::DoNotOptimize(bank);
    }
}
BENCHMARK(CreateSoundBank)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tintrove

// A clip's synthesis under its own lock, so the main thread may ask for the
// samples while a worker is still making them: it waits for the step running
// and finishes the rest itself.
#include "platform/services/AudioClip.h"

#include <chrono>

namespace tintrove {

AudioClip::AudioClip(std::string name, int32_t sampleRate, std::vector<float> samples)
    : Name(std::move(name)), SampleRate(sampleRate), SampleCount(samples.size()),
      Samples(std::move(samples)) {}

AudioClip::AudioClip(std::string name, int32_t sampleRate, size_t sampleCount, SynthesisStep step)
    : Name(std::move(name)), SampleRate(sampleRate), SampleCount(sampleCount),
      Step(std::move(step)), Ready(Step == nullptr) {
    if (Step == nullptr) {
        Samples.assign(SampleCount, 0.0f);
    }
}

float AudioClip::GetLength() const {
    return SampleRate > 0 ? static_cast<float>(SampleCount) / static_cast<float>(SampleRate) : 0.0f;
}

bool AudioClip::StepLocked() const {
    if (Ready.load(std::memory_order_relaxed)) {
        return true;
    }
    // Sized before the first step; a step that changed the size is put back
    // without losing what the steps before it wrote.
    Samples.resize(SampleCount, 0.0f);
    if (Step(Samples)) {
        // Every play was timed by the length given at the start.
        Samples.resize(SampleCount, 0.0f);
        Step = nullptr;
        Ready.store(true, std::memory_order_release);
    }
    return Ready.load(std::memory_order_relaxed);
}

bool AudioClip::SynthesiseStep() const {
    if (IsReady()) {
        return true;
    }
    const std::lock_guard<std::mutex> guard(Lock);
    return StepLocked();
}

const std::vector<float>& AudioClip::GetSamples() const {
    if (!IsReady()) {
        const std::lock_guard<std::mutex> guard(Lock);
        while (!StepLocked()) {
        }
    }
    return Samples;
}

bool AudioSynthesisQueue::RunFor(double budgetSeconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until =
        Clock::now() +
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(budgetSeconds));
    do {
        if (Next == Clips.size()) {
            return true;
        }
        if (Clips[Next] == nullptr || Clips[Next]->SynthesiseStep()) {
            ++Next;
        }
    } while (Clock::now() < until);
    return Next == Clips.size();
}

void AudioSynthesisQueue::RunAll(const std::atomic<bool>* stop) {
    while (Next < Clips.size() && (stop == nullptr || !stop->load())) {
        if (Clips[Next] == nullptr || Clips[Next]->SynthesiseStep()) {
            ++Next;
        }
    }
}

} // namespace tintrove

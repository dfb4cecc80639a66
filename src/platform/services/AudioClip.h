// A sound's samples (mono, -1 to 1), ready-made or synthesised when first
// needed. Its length is fixed from the start, so a run without a sound device
// keeps time with every play and never makes a sample; an output that plays the
// clip takes its samples, or has them made ahead (AudioSynthesisQueue).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tintrove {

class AudioClip {
public:
    // One bounded piece of the synthesis: writes into `samples` (sized and zeroed
    // beforehand) and returns true once the clip is complete. Steps run in order
    // and never two at once.
    using SynthesisStep = std::function<bool(std::vector<float>& samples)>;

    // An empty clip: no length, never busy.
    AudioClip() = default;
    AudioClip(std::string name, int32_t sampleRate, std::vector<float> samples);
    AudioClip(std::string name, int32_t sampleRate, size_t sampleCount, SynthesisStep step);

    const std::string& GetName() const { return Name; }
    int32_t GetSampleRate() const { return SampleRate; }
    size_t GetSampleCount() const { return SampleCount; }
    float GetLength() const;

    // The samples are complete.
    bool IsReady() const { return Ready.load(std::memory_order_acquire); }
    // Runs the next step of the synthesis unless the clip is complete; returns
    // whether it now is. Safe from any thread.
    bool SynthesiseStep() const;
    // The samples, synthesising whatever is left first. Safe from any thread.
    const std::vector<float>& GetSamples() const;

private:
    bool StepLocked() const;

    std::string Name;
    int32_t SampleRate = 44100;
    size_t SampleCount = 0;
    mutable std::mutex Lock;
    mutable std::vector<float> Samples;
    mutable SynthesisStep Step;
    mutable std::atomic<bool> Ready{true};
};

// Makes clips ahead of their first play, in the order they were added: a few
// steps at a time within a budget each frame (where there are no threads), or
// all of it on a worker thread.
class AudioSynthesisQueue {
public:
    AudioSynthesisQueue() = default;
    explicit AudioSynthesisQueue(std::vector<std::shared_ptr<const AudioClip>> clips)
        : Clips(std::move(clips)) {}

    void Add(std::shared_ptr<const AudioClip> clip) { Clips.push_back(std::move(clip)); }
    // Runs steps until `budgetSeconds` of wall time have passed (at least one
    // step) or every clip is ready; returns whether every clip is ready.
    bool RunFor(double budgetSeconds);
    // Runs every step, or until `stop` reads true between two steps.
    void RunAll(const std::atomic<bool>* stop = nullptr);

private:
    std::vector<std::shared_ptr<const AudioClip>> Clips;
    size_t Next = 0;
};

} // namespace tintrove

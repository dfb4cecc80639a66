// A clip made step by step on demand: its length is known before any sample
// is made, asking for the samples finishes the work, a queue spreads it over
// frames or runs it on a worker, and a worker and the main thread asking at
// once get the same samples.
#include "platform/services/AudioClip.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace tintrove {
namespace {

// A clip of `steps` steps, each writing its own tenth of the samples with its
// index and counting itself.
std::shared_ptr<const AudioClip> SteppedClip(int steps, std::atomic<int>& ran) {
    constexpr size_t Count = 1000;
    auto next = std::make_shared<int>(0);
    return std::make_shared<AudioClip>(
        "stepped", 1000, Count, [steps, next, &ran](std::vector<float>& samples) {
            const size_t share = samples.size() / static_cast<size_t>(steps);
            for (size_t i = 0; i < share; ++i) {
                samples[static_cast<size_t>(*next) * share + i] = static_cast<float>(*next + 1);
            }
            ++ran;
            return ++*next == steps;
        });
}

TEST(AudioClipTest, MadeOnlyWhenAskedAndWholeOnceAsked) {
    std::atomic<int> ran = 0;
    const auto clip = SteppedClip(4, ran);
    EXPECT_FALSE(clip->IsReady());
    EXPECT_FLOAT_EQ(clip->GetLength(), 1.0f);
    EXPECT_EQ(ran, 0);

    EXPECT_FALSE(clip->SynthesiseStep());
    EXPECT_EQ(ran, 1);
    const std::vector<float>& samples = clip->GetSamples();
    EXPECT_TRUE(clip->IsReady());
    EXPECT_EQ(ran, 4);
    ASSERT_EQ(samples.size(), 1000u);
    EXPECT_FLOAT_EQ(samples.front(), 1.0f);
    EXPECT_FLOAT_EQ(samples.back(), 4.0f);
    // Done is done: no step runs again.
    EXPECT_TRUE(clip->SynthesiseStep());
    clip->GetSamples();
    EXPECT_EQ(ran, 4);

    const AudioClip ready("ready", 10, std::vector<float>(5, 0.5f));
    EXPECT_TRUE(ready.IsReady());
    EXPECT_FLOAT_EQ(ready.GetLength(), 0.5f);
    EXPECT_EQ(AudioClip().GetSampleCount(), 0u);
}

// A step that writes past the length it promised cannot change the length
// every play was timed by.
TEST(AudioClipTest, AStepCannotChangeTheLength) {
    const AudioClip clip("grows", 100, 50, [](std::vector<float>& samples) {
        samples.resize(80, 1.0f);
        return true;
    });
    EXPECT_EQ(clip.GetSamples().size(), 50u);
    EXPECT_EQ(clip.GetSampleCount(), 50u);
}

TEST(AudioSynthesisQueueTest, ABudgetPerFrameOrAWorkerMakesEveryClip) {
    std::atomic<int> ran = 0;
    const auto first = SteppedClip(3, ran);
    const auto second = SteppedClip(2, ran);
    AudioSynthesisQueue frames({first, nullptr, second});
    // No budget still makes progress: one step a frame.
    int frameCount = 0;
    while (!frames.RunFor(0.0)) {
        ++frameCount;
        ASSERT_LT(frameCount, 10);
    }
    EXPECT_TRUE(first->IsReady());
    EXPECT_TRUE(second->IsReady());
    EXPECT_EQ(ran, 5);
    EXPECT_GE(frameCount, 3);

    // Stopped before it starts, a worker leaves the clips to their first play.
    const auto later = SteppedClip(2, ran);
    std::atomic<bool> stop = true;
    AudioSynthesisQueue stopped({later});
    stopped.RunAll(&stop);
    EXPECT_FALSE(later->IsReady());
    stop = false;
    stopped.RunAll(&stop);
    EXPECT_TRUE(later->IsReady());
}

TEST(AudioSynthesisQueueTest, AWorkerAndTheMainThreadAskingAtOnceShareOneSynthesis) {
    std::atomic<int> ran = 0;
    const auto clip = SteppedClip(10, ran);
    AudioSynthesisQueue queue({clip});
    std::thread worker([&queue] { queue.RunAll(); });
    const std::vector<float>& samples = clip->GetSamples();
    worker.join();
    EXPECT_EQ(ran, 10);
    for (size_t i = 0; i < samples.size(); ++i) {
        ASSERT_FLOAT_EQ(samples[i], static_cast<float>(i / 100 + 1)) << i;
    }
}

} // namespace
} // namespace tintrove

// Work off the frame: slices between frames or on a worker, answers handed to
// the main thread in the frame's queue step, in the order the tasks came, and
// a cancelled task neither runs on nor answers.
#include "platform/services/BackgroundWork.h"

#include "platform/scene/Scene.h"
#include "platform/services/ThreadBackgroundWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace tintrove {
namespace {

// Needs `slices` slices (none ends while `Endless`); says on delivery which
// task it was and on which thread.
class CountingTask final : public BackgroundTask {
public:
    CountingTask(std::string name, int slices, std::vector<std::string>& delivered)
        : Name(std::move(name)), Slices(slices), Delivered(delivered) {}

    bool RunSlice() override {
        ++Ran;
        return !Endless && Ran.load() >= Slices;
    }
    void Deliver() override {
        Delivered.push_back(Name);
        DeliveredOn = std::this_thread::get_id();
    }

    std::string Name;
    int Slices;
    std::atomic<int> Ran{0};
    std::atomic<bool> Endless{false};
    std::thread::id DeliveredOn;
    std::vector<std::string>& Delivered;
};

TEST(BackgroundWorkTest, SlicesRunInOrderAndAnswersComeInTheQueueStep) {
    Scene scene;
    std::vector<std::string> delivered;
    auto first = std::make_shared<CountingTask>("first", 3, delivered);
    auto second = std::make_shared<CountingTask>("second", 1, delivered);
    auto dropped = std::make_shared<CountingTask>("dropped", 1, delivered);
    SlicedBackgroundWork& work = scene.GetSlicedWork();
    scene.GetBackgroundWork().Start(first);
    scene.GetBackgroundWork().Start(dropped);
    scene.GetBackgroundWork().Start(second);
    dropped->Cancel();

    work.RunSlices(2);
    EXPECT_EQ(first->Ran, 2);
    EXPECT_EQ(second->Ran, 0);
    work.RunSlices(2);
    // Done, but the answers wait for the frame.
    EXPECT_EQ(first->Ran, 3);
    EXPECT_EQ(second->Ran, 1);
    EXPECT_EQ(dropped->Ran, 0);
    EXPECT_FALSE(work.HasWork());
    EXPECT_TRUE(delivered.empty());
    scene.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(delivered, (std::vector<std::string>{"first", "second"}));

    // A task cancelled after its last slice does not answer either.
    auto late = std::make_shared<CountingTask>("late", 1, delivered);
    scene.GetBackgroundWork().Start(late);
    work.RunFor(0.01);
    late->Cancel();
    scene.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(delivered.size(), 2u);
}

TEST(BackgroundWorkTest, AWorkerThreadAnswersOnTheMainThreadAndStopsMidTask) {
    Scene scene;
    std::vector<std::string> delivered;
    auto endless = std::make_shared<CountingTask>("endless", 1, delivered);
    endless->Endless = true;
    {
        ThreadBackgroundWork worker(scene.GetMainThreadQueue());
        scene.SetBackgroundWork(&worker);
        auto task = std::make_shared<CountingTask>("task", 50, delivered);
        auto cancelled = std::make_shared<CountingTask>("cancelled", 1'000'000'000, delivered);
        scene.GetBackgroundWork().Start(task);
        scene.GetBackgroundWork().Start(cancelled);
        scene.GetBackgroundWork().Start(endless);
        while (cancelled->Ran == 0) {
            std::this_thread::yield();
        }
        cancelled->Cancel();
        for (int frame = 0; frame < 100000 && delivered.empty(); ++frame) {
            scene.RunFrame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        ASSERT_EQ(delivered, std::vector<std::string>{"task"});
        EXPECT_EQ(task->DeliveredOn, std::this_thread::get_id());
        EXPECT_LT(cancelled->Ran, 1'000'000'000);
        while (endless->Ran == 0) {
            std::this_thread::yield();
        }
        scene.SetBackgroundWork(nullptr);
    }
    // The worker let the endless task go between two slices.
    const int ran = endless->Ran;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(endless->Ran, ran);
    EXPECT_EQ(&scene.GetBackgroundWork(), &scene.GetSlicedWork());
}

} // namespace
} // namespace tintrove

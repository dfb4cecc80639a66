// Routines and delayed calls: when they resume, and what stops them.
#include "platform/routine/Routine.h"

#include "platform/base/Check.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace tintrove {
namespace {

// A component that routines can be started on.
struct Host : Component {};

// Records the time of each step, waiting `wait` seconds between them.
Routine Steps(Scene& scene, std::vector<double>& times, float wait, int count) {
    // Each pass records before it waits and line follows once more after the loop, so a routine
    // that runs to its end leaves count + 1 times.
    for (int i = 0; i < count; ++i) {
        times.push_back(scene.GetClock().GetTime());
        co_await WaitSeconds(wait);
    }
    times.push_back(scene.GetClock().GetTime());
}

class RoutineTest : public ::testing::Test {
protected:
    Scene TestScene;
    // Built on TestScene, so it must stay declared after it. A step of 0.25 s is exact in binary,
    // which lets the tests compare summed game times with ==.
    HeadlessDriver Driver{TestScene, 0.25f};
    Host& Owner = TestScene.CreateNode("Host").AddComponent<Host>();
};

TEST_F(RoutineTest, FirstStepRunsInsideTheStartCall) {
    std::vector<double> times;
    // No frame is run here, so the single recorded time can only come from the start call; the
    // one-second wait is still pending when the test ends.
    Owner.StartRoutine(Steps(TestScene, times, 1.0f, 1));
    EXPECT_EQ(times, (std::vector<double>{0.0}));
}

TEST_F(RoutineTest, WaitsResumeOnTheFirstFrameTheirTimeHasPassed) {
    struct Case {
        float Wait;
        std::vector<double> Expected; // game time of every step, frames of 0.25 s
    };
    // A wait counts from the frame that resumed the routine, not from the moment it was due. With
    // 0.3, the first wait ends in the frame at 0.5, the second is due at 0.8 and ends at 1.0;
    // counted from 0.3 it would be due at 0.6 and end at 0.75.
    const std::vector<Case> cases = {
        {0.0f, {0.0, 0.25, 0.5}},  // zero waits resume in the next frame
        {0.25f, {0.0, 0.25, 0.5}}, // exactly one frame
        {0.3f, {0.0, 0.5, 1.0}},   // the frame after the time is reached
        {0.5f, {0.0, 0.5, 1.0}},
    };
    for (const Case& c : cases) {
        // A new scene for each case starts the clock at zero again, as the expected times are
        // absolute. Six frames reach 1.5 s, beyond the last expected step at 1.0.
        Scene scene;
        HeadlessDriver driver(scene, 0.25f);
        Host& host = scene.CreateNode("Host").AddComponent<Host>();
        std::vector<double> times;
        host.StartRoutine(Steps(scene, times, c.Wait, 2));
        driver.RunFrames(6);
        EXPECT_EQ(times, c.Expected) << "wait " << c.Wait;
    }
}

TEST_F(RoutineTest, PausedTimeHoldsTimedWaitsButNotFrameWaits) {
    std::vector<double> timed;
    std::vector<double> framed;
    Owner.StartRoutine(Steps(TestScene, timed, 0.1f, 1));
    Owner.StartRoutine(Steps(TestScene, framed, 0.0f, 1));
    // Both routines have taken their first step by now. At scale 0 the clock stays at 0, so the
    // 0.1 s wait can't come due, while the zero wait needs only another frame and finishes.
    TestScene.GetClock().SetTimeScale(0.0f);
    Driver.RunFrames(3);
    EXPECT_EQ(timed.size(), 1u);
    EXPECT_EQ(framed.size(), 2u);
    TestScene.GetClock().SetTimeScale(1.0f);
    Driver.RunFrames(1);
    EXPECT_EQ(timed.size(), 2u);
}

TEST_F(RoutineTest, DestroyingOrDisablingTheOwnerStopsItsRoutines) {
    std::vector<double> times;
    // A hundred waits are far more than the frames run here, so the routine can't end by itself
    // and a count that stops growing means it was stopped.
    Owner.StartRoutine(Steps(TestScene, times, 0.0f, 100));
    Driver.RunFrames(2);
    Owner.SetEnabled(false);
    Driver.RunFrames(2);
    EXPECT_EQ(times.size(), 3u);
    EXPECT_EQ(TestScene.GetScheduler().ActiveCount(), 0u);

    // Enabling doesn't bring the old routine back. The new one adds its fourth time at once and
    // its fifth in the next frame, whose routine step comes before the deferred destruction.
    Owner.SetEnabled(true);
    Owner.StartRoutine(Steps(TestScene, times, 0.0f, 100));
    TestScene.Destroy(Owner.GetNode());
    Driver.RunFrames(3); // destroyed at the end of the first of these frames
    EXPECT_EQ(times.size(), 5u);
    EXPECT_EQ(TestScene.GetScheduler().ActiveCount(), 0u);
}

// A broken precondition: a development build stops there (CheckTest), and
// every build recovers from it in the same way.
TEST_F(RoutineTest, AnInactiveComponentCannotStartARoutine) {
    const RecoveringFromBrokenPreconditions recovering;
    Owner.GetNode().SetActive(false);
    std::vector<double> times;
    // Calling Steps only makes the routine; its body waits for StartRoutine. A refused start
    // therefore records no time, and it returns 0 in place of an id.
    EXPECT_EQ(Owner.StartRoutine(Steps(TestScene, times, 0.0f, 1)), 0u);
    EXPECT_TRUE(times.empty());
    const std::vector<std::string> errors{"Routine not started: Host is not active and enabled"};
    EXPECT_EQ(TestScene.GetLog().Errors(), errors);
    EXPECT_EQ(recovering.Reported(), errors);
}

TEST_F(RoutineTest, StopEndsOneRoutine) {
    std::vector<double> kept;
    std::vector<double> stopped;
    Owner.StartRoutine(Steps(TestScene, kept, 0.0f, 10));
    // Its first step has already run when the id comes back, so the stopped routine keeps one time
    // while the other collects 1 + 2.
    const RoutineId id = Owner.StartRoutine(Steps(TestScene, stopped, 0.0f, 10));
    Owner.StopRoutine(id);
    Driver.RunFrames(2);
    EXPECT_EQ(kept.size(), 3u);
    EXPECT_EQ(stopped.size(), 1u);
}

TEST_F(RoutineTest, AwaitingARoutineRunsItAsAChild) {
    std::vector<std::string> events;
    // The captures live in the lambda object, not in the suspended routine, so both lambdas must
    // be named locals that outlast the frames run below.
    auto child = [&]() -> Routine {
        events.push_back("child starts");
        co_await WaitSeconds(0.5f);
        events.push_back("child ends");
    };
    auto parent = [&]() -> Routine {
        events.push_back("parent starts");
        co_await child();
        events.push_back("parent goes on");
    };
    Owner.StartRoutine(parent());
    EXPECT_EQ(events, (std::vector<std::string>{"parent starts", "child starts"}));
    // The child's 0.5 s are up in the second frame, which adds the third event. The parent isn't
    // resumed in that same frame but in the one after it.
    Driver.RunFrames(2);
    EXPECT_EQ(events.size(), 3u);
    Driver.RunFrames(1);
    EXPECT_EQ(events.back(), "parent goes on");
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndEnds) {
    const RecoveringFromBrokenPreconditions recovering;
    auto failing = []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("no destination");
    };
    Owner.StartRoutine(failing());
    // A zero delay still waits for the next frame, so the call fails in the same frame as the
    // routine, after it because it was started later. The second frame shows that neither is tried
    // again.
    Owner.Invoke("Fail", 0.0f, [] { throw std::runtime_error("no cell"); });
    Driver.RunFrames(2);
    const std::vector<std::string> errors{"Routine failed: no destination",
                                          "Delayed call Fail failed: no cell"};
    EXPECT_EQ(TestScene.GetLog().Errors(), errors);
    EXPECT_EQ(recovering.Reported(), errors);
    EXPECT_EQ(TestScene.GetScheduler().ActiveCount(), 0u);
}

TEST_F(RoutineTest, DelayedCallsFireOnceAndCanBeCancelled) {
    int fired = 0;
    int cancelled = 0;
    Owner.Invoke("Fire", 0.5f, [&] { ++fired; });
    Owner.Invoke("Cancel", 0.5f, [&] { ++cancelled; });
    EXPECT_TRUE(Owner.IsInvoking("Fire"));
    Owner.CancelInvoke("Cancel");
    Driver.RunFrames(1);
    EXPECT_EQ(fired, 0);
    // The call is due at 0.5 s, in the second frame; the remaining frames would reveal a repeat.
    Driver.RunFrames(5);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_FALSE(Owner.IsInvoking("Fire"));

    Owner.Invoke("Fire", 0.25f, [&] { ++fired; });
    // The pending call goes with its component, so fired stays at 1. Owner refers to a destroyed
    // component from here on and must not be used.
    TestScene.DestroyImmediate(Owner);
    Driver.RunFrames(2);
    EXPECT_EQ(fired, 1);
}

TEST_F(RoutineTest, MainThreadQueueTakesRoutinesFromOtherThreads) {
    std::atomic<int> ran = 0;
    std::thread producer([&] {
        for (int i = 0; i < 100; ++i) {
            // The counter is passed as an argument because the routine keeps its parameters,
            // whereas a capture would be lost with this temporary lambda before the queue runs it.
            TestScene.GetMainThreadQueue().Enqueue([](std::atomic<int>& counter) -> Routine {
                ++counter;
                co_return;
            }(ran));
        }
    });
    // Joining first means all 100 routines are queued before the count is read, so a zero shows
    // that queueing doesn't start them. One frame then empties the whole queue.
    producer.join();
    EXPECT_EQ(ran.load(), 0); // nothing runs off the main thread
    Driver.RunFrames(1);
    EXPECT_EQ(ran.load(), 100);
    EXPECT_TRUE(TestScene.GetMainThreadQueue().IsEmpty());
}

} // namespace
} // namespace tintrove

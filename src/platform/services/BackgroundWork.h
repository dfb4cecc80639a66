// Work the game hands off the frame, so that no frame waits for it: a task does
// its work in bounded slices, and its answer comes back on the main thread
// through the main-thread queue. A front end with threads runs the tasks on a
// worker (ThreadBackgroundWork); one without runs slices between frames.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>

namespace tintrove {

class MainThreadQueue;

class BackgroundTask {
public:
    BackgroundTask() = default;
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;
    virtual ~BackgroundTask() = default;

    // One bounded piece of the work, on a worker thread or between frames;
    // true once the work is complete. Slices of one task never overlap, and a
    // slice reads nothing of the scene.
    virtual bool RunSlice() = 0;
    // On the main thread, in the main-thread queue's step of the frame after
    // the last slice; not called once the task is cancelled.
    virtual void Deliver() = 0;

    // The answer is no longer wanted: no further slice runs and Deliver is
    // not called. Safe from any thread.
    void Cancel() { Cancelled.store(true, std::memory_order_relaxed); }
    bool IsCancelled() const { return Cancelled.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> Cancelled{false};
};

class BackgroundWork {
public:
    virtual ~BackgroundWork() = default;
    // Queues the task; tasks run one after another in the order they came.
    // Main thread only.
    virtual void Start(std::shared_ptr<BackgroundTask> task) = 0;
};

// Hands a finished task's answer to the main thread.
void DeliverThroughQueue(MainThreadQueue& queue, std::shared_ptr<BackgroundTask> task);

// Runs the tasks' slices between frames, on the main thread: what a page
// without threads does within a time budget, and a headless run by a fixed
// number of slices so that it plays the same way every time.
class SlicedBackgroundWork final : public BackgroundWork {
public:
    explicit SlicedBackgroundWork(MainThreadQueue& queue) : Queue(queue) {}

    void Start(std::shared_ptr<BackgroundTask> task) override;
    // Runs slices until `budgetSeconds` of wall time have passed (at least one
    // slice when there is work) or nothing is left.
    void RunFor(double budgetSeconds);
    // Runs at most `slices` slices.
    void RunSlices(int32_t slices);
    // A task is waiting or under way.
    bool HasWork();

private:
    // One slice of the oldest task still wanted; false when there is none.
    bool RunOneSlice();

    MainThreadQueue& Queue;
    std::deque<std::shared_ptr<BackgroundTask>> Tasks;
};

} // namespace tintrove

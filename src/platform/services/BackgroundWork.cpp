/*
 * Runs queued tasks one slice at a time on the calling thread, oldest first, and passes each
 * finished one to the main-thread queue as a routine that delivers its answer.
 */
#include "platform/services/BackgroundWork.h"

#include "platform/routine/MainThreadQueue.h"

#include <chrono>
#include <utility>

namespace tintrove {

namespace {

Routine DeliverTask(std::shared_ptr<BackgroundTask> task) {
    // Checked again because the task may be cancelled after its last slice, while this routine
    // still waits in the queue.
    if (!task->IsCancelled()) {
        task->Deliver();
    }
    co_return;
}

} // namespace

void DeliverThroughQueue(MainThreadQueue& queue, std::shared_ptr<BackgroundTask> task) {
    queue.Enqueue(DeliverTask(std::move(task)));
}

void SlicedBackgroundWork::Start(std::shared_ptr<BackgroundTask> task) {
    if (task != nullptr) {
        Tasks.push_back(std::move(task));
    }
}

bool SlicedBackgroundWork::RunOneSlice() {
    while (!Tasks.empty() && Tasks.front()->IsCancelled()) {
        Tasks.pop_front();
    }
    if (Tasks.empty()) {
        return false;
    }
    if (Tasks.front()->RunSlice()) {
        // The move leaves a null pointer at the front, so the pop must follow before the front is
        // next dereferenced.
        DeliverThroughQueue(Queue, std::move(Tasks.front()));
        Tasks.pop_front();
    }
    return true;
}

void SlicedBackgroundWork::RunFor(double budgetSeconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until =
        Clock::now() +
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(budgetSeconds));
    // The slice comes before the clock check, so even a zero budget runs one.
    while (RunOneSlice() && Clock::now() < until) {
    }
}

void SlicedBackgroundWork::RunSlices(int32_t slices) {
    for (int32_t i = 0; i < slices && RunOneSlice(); ++i) {
    }
}

bool SlicedBackgroundWork::HasWork() {
    while (!Tasks.empty() && Tasks.front()->IsCancelled()) {
        Tasks.pop_front();
    }
    return !Tasks.empty();
}

} // namespace tintrove

/*
 * Collects routines under a lock and starts them on the thread that calls RunPending.
 */
#include "platform/routine/MainThreadQueue.h"

#include "platform/routine/RoutineScheduler.h"

namespace tintrove {

void MainThreadQueue::Enqueue(Routine routine) {
    if (!routine.IsValid()) {
        return;
    }
    const std::lock_guard<std::mutex> guard(Lock);
    Pending.push_back(std::move(routine));
}

void MainThreadQueue::RunPending(RoutineScheduler& scheduler) {
    std::vector<Routine> batch;
    {
        // Taking the whole list frees the lock before any routine runs; otherwise a first step
        // that enqueues another would deadlock.
        const std::lock_guard<std::mutex> guard(Lock);
        batch.swap(Pending);
    }
    for (Routine& routine : batch) {
        scheduler.Start(std::move(routine), nullptr);
    }
}

bool MainThreadQueue::IsEmpty() const {
    const std::lock_guard<std::mutex> guard(Lock);
    return Pending.empty();
}

} // namespace tintrove

/*
 * One worker thread sleeps until a task arrives, runs its slices and queues the answer for the
 * main thread; Lock guards the list and Stopping but is not held during a slice.
 */
#include "platform/services/ThreadBackgroundWork.h"

#include <utility>

namespace tintrove {

// Worker is declared last, so the lock, list and flag exist before the thread uses them.
ThreadBackgroundWork::ThreadBackgroundWork(MainThreadQueue& queue)
    : Queue(queue), Worker([this] { Work(); }) {}

ThreadBackgroundWork::~ThreadBackgroundWork() {
    {
        const std::lock_guard<std::mutex> guard(Lock);
        Stopping = true;
    }
    Wake.notify_all();
    Worker.join();
}

void ThreadBackgroundWork::Start(std::shared_ptr<BackgroundTask> task) {
    if (task == nullptr) {
        return;
    }
    {
        const std::lock_guard<std::mutex> guard(Lock);
        Tasks.push_back(std::move(task));
    }
    Wake.notify_one();
}

void ThreadBackgroundWork::Work() {
    for (;;) {
        std::shared_ptr<BackgroundTask> task;
        {
            std::unique_lock<std::mutex> guard(Lock);
            Wake.wait(guard, [this] { return Stopping || !Tasks.empty(); });
            if (Stopping) {
                return;
            }
            task = std::move(Tasks.front());
            Tasks.pop_front();
        }
        bool done = false;
        while (!done && !task->IsCancelled()) {
            done = task->RunSlice();
            // Stopping is read after every slice, even the final one, so a task completed during
            // shutdown is dropped undelivered.
            const std::lock_guard<std::mutex> guard(Lock);
            if (Stopping) {
                return;
            }
        }
        if (done) {
            DeliverThroughQueue(Queue, std::move(task));
        }
    }
}

} // namespace tintrove

// Background work on a worker thread of its own, for a front end that has
// threads: tasks run one after another, slice by slice, and each answer goes
// to the main thread through the main-thread queue.
#pragma once

#include "platform/services/BackgroundWork.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace tintrove {

class ThreadBackgroundWork final : public BackgroundWork {
public:
    // `queue` must outlive this object.
    explicit ThreadBackgroundWork(MainThreadQueue& queue);
    ThreadBackgroundWork(const ThreadBackgroundWork&) = delete;
    ThreadBackgroundWork& operator=(const ThreadBackgroundWork&) = delete;
    // Stops between two slices and joins the worker; unfinished tasks are
    // dropped undelivered.
    ~ThreadBackgroundWork() override;

    void Start(std::shared_ptr<BackgroundTask> task) override;

private:
    void Work();

    MainThreadQueue& Queue;
    std::mutex Lock;
    std::condition_variable Wake;
    std::deque<std::shared_ptr<BackgroundTask>> Tasks;
    bool Stopping = false;
    std::thread Worker;
};

} // namespace tintrove

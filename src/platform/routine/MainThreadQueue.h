// Hands routines from any thread to the game's main thread, which starts them
// in its own step of the frame. The only lock of the game lives here.
#pragma once

#include "platform/routine/Routine.h"

#include <mutex>
#include <vector>

namespace tintrove {

class RoutineScheduler;

class MainThreadQueue {
public:
    // Safe to call from any thread.
    void Enqueue(Routine routine);
    // Frame step 6, main thread: starts everything handed over so far, in order,
    // as routines owned by the scene. Routines enqueued while it runs wait for
    // the next frame.
    void RunPending(RoutineScheduler& scheduler);
    bool IsEmpty() const;

private:
    mutable std::mutex Lock;
    std::vector<Routine> Pending;
};

} // namespace tintrove

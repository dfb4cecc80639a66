// Runs the routines and delayed calls of one scene. Entries resume in the order
// they were started, in the frame step after all component updates; an owner's
// destruction or disabling removes its entries. Entries are also listed by
// owner and by id, so stopping one component's routines, or finding one
// routine, costs no more on a board of thousands of cells than on a small one.
#pragma once

#include "platform/routine/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace tintrove {

class Component;
class FrameClock;
class Log;

class RoutineScheduler {
public:
    RoutineScheduler(const FrameClock& clock, Log& log);
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Starts the routine for `owner` (null: owned by the scene): its first step
    // runs now. Returns its id, or 0 when the routine was empty.
    RoutineId Start(Routine routine, Component* owner);
    // Calls `call` once `delaySeconds` of scaled time have passed (never in the
    // current frame). `name` identifies it for Cancel and IsPending.
    RoutineId StartDelayedCall(std::string name, float delaySeconds, std::function<void()> call,
                               Component* owner);

    void Stop(RoutineId id);
    void StopAllRoutinesOf(const Component* owner);
    void CancelDelayedCalls(const Component* owner, const std::string* name);
    bool IsDelayedCallPending(const Component* owner, const std::string& name) const;
    bool IsRunning(RoutineId id) const;
    size_t ActiveCount() const;

    // Frame step 5: resumes every routine and delayed call whose wait is over.
    void ResumeDue();

    // Used by the awaiters.
    double Now() const;
    uint64_t CurrentFrame() const;
    // Runs `child` for the same owner as the routine `parent`; returns false when
    // the child finished within its first step (the parent then goes on at once).
    bool StartChild(Routine child, Routine::Handle parent);

private:
    struct Entry;
    Entry* Find(RoutineId id) const;
    void RunStep(Entry& entry);
    void Finish(Entry& entry);
    // A fresh entry, reusing one of a finished routine when there is one.
    std::unique_ptr<Entry> NewEntry();
    // Lists a new entry under its owner and id.
    Entry& Add(std::unique_ptr<Entry> entry);
    void Unlist(Entry& entry);
    void Compact();

    const FrameClock& Clock;
    Log& LogSink;
    std::vector<std::unique_ptr<Entry>> Entries;
    std::vector<std::unique_ptr<Entry>> FreeEntries;
    // Every listed entry, done or not, until Compact recycles it.
    std::unordered_map<const Component*, std::vector<Entry*>> ByOwner;
    std::unordered_map<RoutineId, Entry*> ById;
    RoutineId NextId = 1;
    int ResumeDepth = 0;
};

} // namespace tintrove

/*
 * Keeps coroutines and delayed calls as entries of one list and runs each once its wait is over.
 * Start and StartChild run a first step at once; the awaiters then write the frame, the wake time
 * and the awaited child into the promise, where ResumeDue reads them. Ending an entry marks it
 * Done and leaves it in the list, so indexes and pointers hold while a pass is under way. Compact
 * removes such entries after the outermost pass and keeps them for reuse.
 */
#include "platform/routine/RoutineScheduler.h"

#include "platform/base/FrameClock.h"
#include "platform/base/Log.h"

#include <algorithm>

namespace tintrove {

// Holds either a coroutine or a delayed call, never both. The coroutine handle does not free its
// frame by itself, so code that drops it must destroy it first.
struct RoutineScheduler::Entry {
    RoutineId Id = 0;
    Component* Owner = nullptr;
    RoutineId Parent = 0;
    Routine::Handle Coroutine;
    // A delayed call instead of a coroutine.
    std::function<void()> Call;
    std::string CallName;
    double CallTime = 0.0;
    uint64_t CallFrame = 0;

    bool Done = false;
    // Set while the coroutine's step is on the stack; its frame must not be destroyed then.
    bool Running = false;

    bool IsCall() const { return static_cast<bool>(Call); }
};

RoutineScheduler::RoutineScheduler(const FrameClock& clock, Log& log)
    : Clock(clock), LogSink(log) {}

// Destroys the frames of routines still waiting, which also runs the destructors of their locals.
RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : Entries) {
        if (entry->Coroutine) {
            entry->Coroutine.destroy();
        }
    }
}

double RoutineScheduler::Now() const {
    return Clock.GetTime();
}

uint64_t RoutineScheduler::CurrentFrame() const {
    return Clock.GetFrameCount();
}

RoutineScheduler::Entry* RoutineScheduler::Find(RoutineId id) const {
    const auto found = ById.find(id);
    return found != ById.end() ? found->second : nullptr;
}

RoutineScheduler::Entry& RoutineScheduler::Add(std::unique_ptr<Entry> entry) {
    // The entry stays where it is on the heap when its pointer moves into Entries, so this
    // reference and the raw pointers in the lookups stay good.
    Entry& added = *entry;
    ByOwner[added.Owner].push_back(&added);
    ById[added.Id] = &added;
    Entries.push_back(std::move(entry));
    return added;
}

RoutineId RoutineScheduler::Start(Routine routine, Component* owner) {
    Routine::Handle handle = routine.TakeHandle();
    if (!handle) {
        return 0;
    }
    std::unique_ptr<Entry> entry = NewEntry();
    entry->Id = NextId++;
    entry->Owner = owner;
    entry->Coroutine = handle;
    // Set before the first step, because the awaiters reach the scheduler and the entry through
    // the promise.
    handle.promise().Scheduler = this;
    handle.promise().Id = entry->Id;
    Entry& started = Add(std::move(entry));
    RunStep(started);
    return started.Id;
}

// The result is that of await_suspend: true suspends the parent, false lets it go on at once. The
// child takes the parent's owner, so StopAllRoutinesOf ends both.
bool RoutineScheduler::StartChild(Routine child, Routine::Handle parent) {
    Entry* parentEntry = Find(parent.promise().Id);
    Component* owner = parentEntry != nullptr ? parentEntry->Owner : nullptr;
    Routine::Handle handle = child.TakeHandle();
    if (!handle) {
        return false;
    }
    std::unique_ptr<Entry> entry = NewEntry();
    entry->Id = NextId++;
    entry->Owner = owner;
    entry->Parent = parent.promise().Id;
    entry->Coroutine = handle;
    handle.promise().Scheduler = this;
    handle.promise().Id = entry->Id;
    Entry& started = Add(std::move(entry));

    // The parent waits before the child's first step, so a child that ends at
    // once can release it again.
    Routine::promise_type& wait = parent.promise();
    wait.WaitingFor = started.Id;
    wait.SuspendFrame = CurrentFrame();
    wait.WakeTime = Now();
    RunStep(started);
    // Done alone is not enough: if the child stopped its parent, Finish leaves WaitingFor set, and
    // the parent must suspend so that its own RunStep can destroy it.
    if (started.Done && wait.WaitingFor == 0) {
        return false; // finished within its first step: the parent goes on at once
    }
    return true;
}

RoutineId RoutineScheduler::StartDelayedCall(std::string name, float delaySeconds,
                                             std::function<void()> call, Component* owner) {
    if (!call) {
        return 0;
    }
    std::unique_ptr<Entry> entry = NewEntry();
    entry->Id = NextId++;
    entry->Owner = owner;
    entry->Call = std::move(call);
    entry->CallName = std::move(name);
    entry->CallTime = Now() + std::max(0.0f, delaySeconds);
    // Even a delay of zero or less waits for a later frame, as ResumeDue wants a frame number
    // above this one.
    entry->CallFrame = CurrentFrame();
    return Add(std::move(entry)).Id;
}

void RoutineScheduler::RunStep(Entry& entry) {
    entry.Running = true;
    entry.Coroutine.resume();
    entry.Running = false;
    if (entry.Coroutine.done()) {
        // Rethrown only to read its message. The failure ends in the log: an awaiting parent goes
        // on as after a normal end.
        if (std::exception_ptr failure = entry.Coroutine.promise().Failure) {
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& error) {
                LogSink.BrokenPrecondition(__FILE__, __LINE__,
                                           std::string("Routine failed: ") + error.what());
            } catch (...) {
                LogSink.BrokenPrecondition(__FILE__, __LINE__,
                                           "Routine failed with an unknown exception");
            }
        }
        Finish(entry);
    } else if (entry.Done) {
        // Stopped while it ran: drop it now that it has suspended.
        entry.Coroutine.destroy();
        entry.Coroutine = {};
    }
}

// May run twice for one entry: when it is stopped inside its own step, and again if that step
// reaches the end. A waiting parent is released here but not resumed; ResumeDue or StartChild lets
// it go on.
void RoutineScheduler::Finish(Entry& entry) {
    entry.Done = true;
    if (entry.Coroutine && !entry.Running) {
        entry.Coroutine.destroy();
        entry.Coroutine = {};
    }
    if (entry.Parent != 0) {
        if (Entry* parent = Find(entry.Parent);
            parent != nullptr && parent->Coroutine && !parent->Done) {
            Routine::promise_type& wait = parent->Coroutine.promise();
            if (wait.WaitingFor == entry.Id) {
                wait.WaitingFor = 0;
            }
        }
    }
}

void RoutineScheduler::Stop(RoutineId id) {
    Entry* entry = Find(id);
    if (entry != nullptr && !entry->Done) {
        Finish(*entry);
    }
}

void RoutineScheduler::StopAllRoutinesOf(const Component* owner) {
    const auto found = ByOwner.find(owner);
    if (found == ByOwner.end()) {
        return;
    }
    // By index: a routine's frame, destroyed as it finishes, may start another.
    std::vector<Entry*>& owned = found->second;
    // The size is read anew each turn, so routines started for this owner meanwhile are ended too.
    for (size_t i = 0; i < owned.size(); ++i) {
        Entry* entry = owned[i];
        if (!entry->Done && !entry->IsCall()) {
            Finish(*entry);
        }
    }
}

void RoutineScheduler::CancelDelayedCalls(const Component* owner, const std::string* name) {
    const auto found = ByOwner.find(owner);
    if (found == ByOwner.end()) {
        return;
    }
    for (Entry* entry : found->second) {
        if (!entry->Done && entry->IsCall() && (name == nullptr || entry->CallName == *name)) {
            // The function and what it captured live on until Compact resets the entry.
            entry->Done = true;
        }
    }
}

bool RoutineScheduler::IsDelayedCallPending(const Component* owner, const std::string& name) const {
    const auto found = ByOwner.find(owner);
    return found != ByOwner.end() &&
           std::any_of(found->second.begin(), found->second.end(), [&](const Entry* entry) {
               return !entry->Done && entry->IsCall() && entry->CallName == name;
           });
}

// True also for a routine waiting between steps and for a pending call; false from the moment of a
// stop, even if the step is still on the stack.
bool RoutineScheduler::IsRunning(RoutineId id) const {
    const Entry* entry = Find(id);
    return entry != nullptr && !entry->Done;
}

size_t RoutineScheduler::ActiveCount() const {
    return static_cast<size_t>(std::count_if(Entries.begin(), Entries.end(),
                                             [](const auto& entry) { return !entry->Done; }));
}

void RoutineScheduler::ResumeDue() {
    ++ResumeDepth;
    const uint64_t frame = CurrentFrame();
    const double now = Now();
    // Entries started during this pass waited in this frame, so they are not due.
    const size_t count = Entries.size();
    for (size_t i = 0; i < count; ++i) {
        // Refers to the entry itself, not to its slot: a step that starts another routine may
        // reallocate Entries.
        Entry& entry = *Entries[i];
        if (entry.Done) {
            continue;
        }
        if (entry.IsCall()) {
            if (frame > entry.CallFrame && now >= entry.CallTime) {
                // Marked first, so the callback no longer counts as pending and a nested pass
                // cannot run it again.
                entry.Done = true;
                std::function<void()> call = std::move(entry.Call);
                try {
                    call();
                } catch (const std::exception& error) {
                    LogSink.BrokenPrecondition(__FILE__, __LINE__,
                                               "Delayed call " + entry.CallName +
                                                   " failed: " + error.what());
                }
            }
            continue;
        }
        const Routine::promise_type& wait = entry.Coroutine.promise();
        // The frame test keeps a zero wait from resuming in the frame it began, when the time
        // alone would already be reached.
        if (wait.WaitingFor == 0 && frame > wait.SuspendFrame && now >= wait.WakeTime) {
            RunStep(entry);
        }
    }
    --ResumeDepth;
    // A nested pass must not compact, since the outer loop still walks Entries by index.
    if (ResumeDepth == 0) {
        Compact();
    }
}

std::unique_ptr<RoutineScheduler::Entry> RoutineScheduler::NewEntry() {
    if (FreeEntries.empty()) {
        return std::make_unique<Entry>();
    }
    std::unique_ptr<Entry> entry = std::move(FreeEntries.back());
    FreeEntries.pop_back();
    return entry;
}

void RoutineScheduler::Unlist(Entry& entry) {
    ById.erase(entry.Id);
    const auto owned = ByOwner.find(entry.Owner);
    if (owned == ByOwner.end()) {
        return;
    }
    std::vector<Entry*>& list = owned->second;
    const auto at = std::find(list.begin(), list.end(), &entry);
    // The last pointer fills the gap, so the order is not kept: removing A from A, B, C leaves C,
    // B.
    if (at != list.end()) {
        *at = list.back();
        list.pop_back();
    }
    if (list.empty()) {
        ByOwner.erase(owned);
    }
}

// Finished entries are kept for reuse, so steady play allocates no entries.
void RoutineScheduler::Compact() {
    size_t kept = 0;
    for (size_t i = 0; i < Entries.size(); ++i) {
        std::unique_ptr<Entry>& entry = Entries[i];
        // A done entry whose step is still on the stack stays, as its RunStep has yet to finish
        // with it.
        if (entry->Done && !entry->Running) {
            if (entry->Coroutine) {
                entry->Coroutine.destroy();
            }
            // Needs the Id and Owner that the reset below clears.
            Unlist(*entry);
            *entry = Entry{};
            FreeEntries.push_back(std::move(entry));
        } else {
            if (kept != i) {
                // Closes gaps in order: with B done, A, B, C becomes A, C. A parent thus stays
                // ahead of its child, and when the child ends in its own step of a pass, the
                // parent waits for the next one.
                Entries[kept] = std::move(entry);
            }
            ++kept;
        }
    }
    Entries.resize(kept);
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    RoutineScheduler* scheduler = parent.promise().Scheduler;
    if (scheduler == nullptr) {
        // With no scheduler to run the child, the parent goes on at once and the child is not
        // started.
        return false;
    }
    return scheduler->StartChild(std::move(Child), parent);
}

// Waiting 0.5 at time 2.0 in frame 90 sets WakeTime 2.5 and SuspendFrame 90: the routine resumes
// in the first pass after frame 90 whose time is at least 2.5. Negative waits count as 0.
void WaitSeconds::await_suspend(Routine::Handle handle) const {
    Routine::promise_type& wait = handle.promise();
    wait.WaitingFor = 0;
    if (wait.Scheduler != nullptr) {
        wait.WakeTime = wait.Scheduler->Now() + std::max(0.0f, Seconds);
        wait.SuspendFrame = wait.Scheduler->CurrentFrame();
    }
}

} // namespace tintrove

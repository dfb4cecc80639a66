// A routine: a resumable sequence owned by a component (or by the scene when the
// main-thread queue starts it). Written as a coroutine returning `Routine`:
//
//     Routine Blink() {
//         Light->SetActive(false);
//         co_await WaitSeconds(0.5f);   // scaled game time; 0 resumes next frame
//         Light->SetActive(true);
//     }
//
// Starting it (`Component::StartRoutine`) runs its first step at once, inside
// the starting call, up to its first wait. Awaiting another `Routine` starts it
// the same way and resumes the caller in a frame after it has finished.
#pragma once

#include "platform/routine/Coroutine.h"
#include "platform/routine/RoutineFramePool.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace tintrove {

class RoutineScheduler;

using RoutineId = uint64_t;

// NOLINTBEGIN(readability-identifier-naming,readability-convert-member-functions-to-static)
class Routine {
public:
    struct promise_type {
        RoutineScheduler* Scheduler = nullptr;
        RoutineId Id = 0;
        // The wait the routine is suspended in: resume once the frame counter has
        // moved past SuspendFrame, game time has reached WakeTime and the awaited
        // child (if any) has finished.
        double WakeTime = 0.0;
        uint64_t SuspendFrame = 0;
        RoutineId WaitingFor = 0;
        std::exception_ptr Failure;

        static void* operator new(std::size_t size) { return RoutineFramePool::Allocate(size); }
        static void operator delete(void* memory, std::size_t size) noexcept {
            RoutineFramePool::Free(memory, size);
        }

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { Failure = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : CoHandle(std::exchange(other.CoHandle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Release();
            CoHandle = std::exchange(other.CoHandle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Release(); }

    // False for a default-constructed or already started routine.
    bool IsValid() const { return static_cast<bool>(CoHandle); }

    // Awaiting a routine runs it as a child of the awaiting one.
    struct ChildAwaiter {
        Routine& Child;
        RoutineId ChildId = 0;
        bool await_ready() const noexcept { return !Child.IsValid(); }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() & { return ChildAwaiter{*this}; }
    ChildAwaiter operator co_await() && { return ChildAwaiter{*this}; }

    // Hands the coroutine over to the scheduler.
    Handle TakeHandle() { return std::exchange(CoHandle, {}); }

private:
    explicit Routine(Handle handle) : CoHandle(handle) {}
    void Release() {
        if (CoHandle) {
            CoHandle.destroy();
            CoHandle = {};
        }
    }

    Handle CoHandle;
};

// `co_await WaitSeconds(s)`: resume once s seconds of scaled game time have
// passed, never in the frame of the wait itself (so 0 means the next frame).
struct WaitSeconds {
    float Seconds = 0.0f;
    explicit WaitSeconds(float seconds) : Seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// `co_await NextFrame()`: resume in the next frame.
struct NextFrame : WaitSeconds {
    NextFrame() : WaitSeconds(0.0f) {}
};

// NOLINTEND(readability-identifier-naming,readability-convert-member-functions-to-static)

} // namespace tintrove

// Development-time checks of the engine's preconditions. A broken one stops a
// debug or sanitizer build at once, naming the file, the line and what was
// broken; a release build goes on, and the caller recovers as it always has
// (check, then recover: it logs and skips).
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Set by the build: on in debug and sanitizer builds.
#ifndef TINTROVE_DEV_CHECKS
#ifdef NDEBUG
#define TINTROVE_DEV_CHECKS 0
#else
#define TINTROVE_DEV_CHECKS 1
#endif
#endif

namespace tintrove {

inline constexpr bool StopsAtBrokenPreconditions = TINTROVE_DEV_CHECKS != 0;

// Reports a broken precondition. Where checks stop the program, it prints
// "FILE:LINE: broken precondition: WHAT" and the call stack to the error
// output and aborts, unless a RecoveringFromBrokenPreconditions is alive;
// otherwise it returns, and the caller recovers.
void BrokenPrecondition(const char* file, int line, std::string_view what);

// A handle dereferenced while it reads null: `function` names the handle's
// class, `wasSet` tells a destroyed target from none at all.
void BrokenHandle(const char* function, bool wasSet);

// While one is alive, broken preconditions are counted and the program goes
// on in every build, so that a test can drive the recovery path. Main thread
// only, like the engine.
class RecoveringFromBrokenPreconditions {
public:
    RecoveringFromBrokenPreconditions();
    ~RecoveringFromBrokenPreconditions();
    RecoveringFromBrokenPreconditions(const RecoveringFromBrokenPreconditions&) = delete;
    RecoveringFromBrokenPreconditions& operator=(const RecoveringFromBrokenPreconditions&) = delete;

    // The broken preconditions reported while this was alive, as "WHAT".
    const std::vector<std::string>& Reported() const { return Seen; }

private:
    friend void BrokenPrecondition(const char* file, int line, std::string_view what);

    RecoveringFromBrokenPreconditions* Outer;
    std::vector<std::string> Seen;
};

} // namespace tintrove

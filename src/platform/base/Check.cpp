// Where a broken precondition stops the program: the report, the call stack
// (symbolised with file and line in sanitizer builds) and the abort.
#include "platform/base/Check.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define TINTROVE_HAS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define TINTROVE_HAS_SANITIZER 1
#endif
#endif

#if defined(TINTROVE_HAS_SANITIZER)
#include <sanitizer/common_interface_defs.h>
#elif __has_include(<execinfo.h>) && !defined(__EMSCRIPTEN__)
#include <execinfo.h>
#include <unistd.h>
#define TINTROVE_HAS_EXECINFO 1
#endif

namespace tintrove {

namespace {

// The innermost live guard, or null when there is none.
RecoveringFromBrokenPreconditions* Recovering = nullptr;

void PrintCallStack() {
#if defined(TINTROVE_HAS_SANITIZER)
    __sanitizer_print_stack_trace();
#elif defined(TINTROVE_HAS_EXECINFO)
    void* frames[64];
    const int count = backtrace(frames, 64);
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
#endif
}

} // namespace

// Guards nest: each remembers the one before it and puts it back on destruction, so they must be
// destroyed in reverse order of creation.
RecoveringFromBrokenPreconditions::RecoveringFromBrokenPreconditions() : Outer(Recovering) {
    Recovering = this;
}

RecoveringFromBrokenPreconditions::~RecoveringFromBrokenPreconditions() {
    Recovering = Outer;
}

// The guard is consulted before the build setting, so a stopping build also returns to its caller
// while one is alive. Only the innermost guard records the message.
void BrokenPrecondition(const char* file, int line, std::string_view what) {
    if (Recovering != nullptr) {
        Recovering->Seen.emplace_back(what);
        return;
    }
    if constexpr (!StopsAtBrokenPreconditions) {
        return;
    }
    // A string_view need not end in a zero, so the length is passed along with the pointer.
    std::fprintf(stderr, "%s:%d: broken precondition: %.*s\n", file, line,
                 static_cast<int>(what.size()), what.data());
    PrintCallStack();
    std::fflush(stderr);
    std::abort();
}

// The file and line reported are those of this function, which is why the message carries the
// handle's function name and points to the call stack.
void BrokenHandle(const char* function, bool wasSet) {
    const std::string what = std::string(wasSet ? "a handle dereferenced after its target was "
                                                  "destroyed"
                                                : "a null handle dereferenced") +
                             " (" + function + "); the caller is on the stack below";
    BrokenPrecondition(__FILE__, __LINE__, what);
}

} // namespace tintrove

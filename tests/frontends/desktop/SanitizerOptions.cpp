// These tests draw with Mesa, in the binary they start and in their own
// process, and Mesa's shader compiler keeps allocations for the life of the
// process; in sanitizer builds both check memory errors but not leaks.
#include <cstdlib>

extern "C" const char* __asan_default_options(); // NOLINT: the sanitizer's hook
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace {

const bool LeakCheckOffForChildren = [] {
    setenv("ASAN_OPTIONS", "detect_leaks=0", 0);
    return true;
}();

} // namespace

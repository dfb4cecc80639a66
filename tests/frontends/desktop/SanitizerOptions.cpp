// The binary these tests start draws with Mesa, whose shader compiler keeps
// allocations for the life of the process; in sanitizer builds the children
// check memory errors but not leaks.
#include <cstdlib>

namespace {

const bool LeakCheckOffForChildren = [] {
    setenv("ASAN_OPTIONS", "detect_leaks=0", 0);
    return true;
}();

} // namespace

// Counts heap allocations made by this process, so a benchmark can report how
// many a stretch of frames made. The global allocation functions of the bench
// binary are replaced in AllocationCounter.cpp.
#pragma once

#include <cstdint>

namespace tintrove {

// Allocations made since the program started.
uint64_t AllocationCount();

} // namespace tintrove

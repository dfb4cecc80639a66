// Recycles the memory of finished routines. A scene starts many short routines
// every frame (a cell checks its stack each frame it rests), so their coroutine
// frames come from per-size free lists instead of the heap once the first few
// frames have filled them.
#pragma once

#include <cstddef>

namespace tintrove::RoutineFramePool {

void* Allocate(std::size_t size);
void Free(void* memory, std::size_t size) noexcept;

} // namespace tintrove::RoutineFramePool

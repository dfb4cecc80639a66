#include "platform/routine/RoutineFramePool.h"

#include <array>
#include <new>

namespace tintrove::RoutineFramePool {
namespace {

// Frames are grouped by size in steps of 64 bytes; larger ones use the heap.
constexpr std::size_t Step = 64;
constexpr std::size_t BucketCount = 32;

struct FreeBlock {
    FreeBlock* Next;
};

// Routines run on the thread that owns their scene; each thread keeps its own
// lists, so no lock is needed. The blocks go back to the heap when it ends.
struct Buckets {
    std::array<FreeBlock*, BucketCount> Heads{};
    Buckets() = default;
    Buckets(const Buckets&) = delete;
    Buckets& operator=(const Buckets&) = delete;
    ~Buckets() {
        for (FreeBlock*& head : Heads) {
            while (head != nullptr) {
                FreeBlock* next = head->Next;
                ::operator delete(static_cast<void*>(head));
                head = next;
            }
        }
    }
};

thread_local Buckets Pool;

std::size_t BucketOf(std::size_t size) {
    return (size + Step - 1) / Step;
}

} // namespace

// Under AddressSanitizer every frame goes to the heap, so a routine used after
// it ended is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool Pooled = false;
#else
constexpr bool Pooled = true;
#endif

void* Allocate(std::size_t size) {
    const std::size_t bucket = BucketOf(size);
    if (!Pooled || bucket >= BucketCount) {
        return ::operator new(size);
    }
    if (FreeBlock* block = Pool.Heads[bucket]) {
        Pool.Heads[bucket] = block->Next;
        return block;
    }
    return ::operator new(bucket* Step);
}

void Free(void* memory, std::size_t size) noexcept {
    if (memory == nullptr) {
        return;
    }
    const std::size_t bucket = BucketOf(size);
    if (!Pooled || bucket >= BucketCount) {
        ::operator delete(memory);
        return;
    }
    auto* block = static_cast<FreeBlock*>(memory);
    block->Next = Pool.Heads[bucket];
    Pool.Heads[bucket] = block;
}

} // namespace tintrove::RoutineFramePool

// A set of board states in their compact form: the keys live one after
// another in one arena and an open-addressing table of ids finds them by hash,
// so a search can hold millions of states without one allocation each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tintrove {

class StateTable {
public:
    static constexpr uint32_t None = 0xFFFFFFFFu;

    // The id of the key, adding it when it is new; `added` says which.
    uint32_t Insert(const uint8_t* key, size_t size, bool& added);
    const uint8_t* Key(uint32_t id) const { return Arena.data() + Offsets[id]; }
    size_t Size() const { return Offsets.size(); }
    size_t MemoryBytes() const;

private:
    static uint64_t Hash(const uint8_t* key, size_t size);
    void Grow();

    std::vector<uint8_t> Arena;
    std::vector<uint64_t> Offsets; // start of each key in the arena
    std::vector<uint32_t> Lengths;
    std::vector<uint64_t> Hashes; // of each key, so growing never rehashes
    std::vector<uint32_t> Slots;  // ids, None when empty
    std::vector<uint32_t> SlotHashes;
};

} // namespace tintrove

// A set of board states in their packed form, all of one size: the keys live
// one after another in blocks of a fixed size (so the memory grows evenly,
// never by copying), found by an open-addressing table of ids,
// so a search can hold millions of states without one allocation each, at
// the key's bytes plus about six per state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tintrove {

class StateTable {
public:
    static constexpr uint32_t None = 0xFFFFFFFFu;

    // The id of the key, adding it when it is new; `added` says which. Every
    // key of one table has the same size.
    uint32_t Insert(const uint8_t* key, size_t size, bool& added);
    // The id of the key, or None; safe from several threads while nothing inserts.
    uint32_t Find(const uint8_t* key, size_t size) const;
    const uint8_t* Key(uint32_t id) const {
        return Blocks[id / KeysPerBlock].get() + (id % KeysPerBlock) * KeySize;
    }
    size_t Size() const { return Count; }
    // The memory the table holds now, and the most that `states` more
    // inserts may add to it (an array that grows holds its old copy and its
    // new one for a moment).
    size_t MemoryBytes() const;
    size_t GrowthBytes(size_t states) const;

private:
    static uint64_t Hash(const uint8_t* key, size_t size);
    void Grow();

    static constexpr size_t BlockBytes = size_t{1} << 20;

    size_t KeySize = 0;
    size_t KeysPerBlock = 1;
    size_t Count = 0;
    std::vector<std::unique_ptr<uint8_t[]>> Blocks;
    // Per slot: the id in the low half, the key's hash's high half above it,
    // so most keys that differ are told apart without reading them; 0 when
    // empty (ids are stored plus one).
    std::vector<uint64_t> Slots;
};

} // namespace tintrove

/*
 * Stores byte keys once each and hands out ids in order of arrival, from 0 up. Insert hashes the
 * key and walks the slots from its low bits until it meets the same key or an empty slot. Grow
 * enlarges the slots and places the ids again from the stored hashes, leaving ids and arena alone.
 */
#include "solver/StateTable.h"

#include <cstring>

namespace tintrove {

uint64_t StateTable::Hash(const uint8_t* key, size_t size) {
    uint64_t hash = 0x9E3779B97F4A7C15ull ^ size;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word = 0;
        std::memcpy(&word, key + i, 8);
        hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
        hash ^= hash >> 32;
    }
    uint64_t tail = 0;
    std::memcpy(&tail, key + i, size - i);
    hash = (hash ^ tail) * 0xC4CEB9FE1A85EC53ull;
    hash ^= hash >> 29;
    return hash;
}

size_t StateTable::MemoryBytes() const {
    return Arena.capacity() + Offsets.capacity() * sizeof(uint64_t) +
           Lengths.capacity() * sizeof(uint32_t) + Hashes.capacity() * sizeof(uint64_t) +
           (Slots.capacity() + SlotHashes.capacity()) * sizeof(uint32_t);
}

void StateTable::Grow() {
    const size_t size = Slots.empty() ? 1024 : Slots.size() * 2;
    Slots.assign(size, None);
    SlotHashes.assign(size, 0);
    const size_t mask = size - 1;
    for (uint32_t id = 0; id < Offsets.size(); ++id) {
        const uint64_t hash = Hashes[id];
        size_t slot = hash & mask;
        while (Slots[slot] != None) {
            slot = (slot + 1) & mask;
        }
        Slots[slot] = id;
        SlotHashes[slot] = static_cast<uint32_t>(hash >> 32);
    }
}

uint32_t StateTable::Insert(const uint8_t* key, size_t size, bool& added) {
    // Growing past three quarters full (at 768 keys in 1024 slots) keeps empty slots, without
    // which the probe for a new key would never end. An empty table gets its first slots here.
    if ((Offsets.size() + 1) * 4 > Slots.size() * 3) {
        Grow();
    }
    const uint64_t hash = Hash(key, size);
    const uint32_t check = static_cast<uint32_t>(hash >> 32);
    const size_t mask = Slots.size() - 1;
    size_t slot = hash & mask;
    while (Slots[slot] != None) {
        const uint32_t id = Slots[slot];
        // The high hash bits and the length rule out mismatches before the arena is read; memcmp
        // decides, so a collision cannot merge two keys.
        if (SlotHashes[slot] == check && Lengths[id] == size &&
            std::memcmp(Key(id), key, size) == 0) {
            added = false;
            return id;
        }
        slot = (slot + 1) & mask;
    }
    const auto id = static_cast<uint32_t>(Offsets.size());
    Offsets.push_back(Arena.size());
    Lengths.push_back(static_cast<uint32_t>(size));
    Hashes.push_back(hash);
    // This may move the arena, so a pointer from Key must not be held across the adding of a key.
    Arena.insert(Arena.end(), key, key + size);
    Slots[slot] = id;
    SlotHashes[slot] = check;
    added = true;
    return id;
}

} // namespace tintrove

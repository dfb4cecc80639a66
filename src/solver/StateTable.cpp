/*
 * Stores byte keys once each and numbers them from 0 in order of arrival. The key bytes sit in
 * fixed-size blocks, while a separate open-addressed slot array leads from a hash to an id; Insert
 * grows that array before it probes, and Find walks the same probe path. All keys of a table must
 * have the length of the first.
 */
#include "solver/StateTable.h"

#include <algorithm>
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
    // The last 0 to 7 bytes are padded with zeros, so nothing past the key is read.
    std::memcpy(&tail, key + i, size - i);
    hash = (hash ^ tail) * 0xC4CEB9FE1A85EC53ull;
    hash ^= hash >> 29;
    return hash;
}

size_t StateTable::MemoryBytes() const {
    return Blocks.size() * KeysPerBlock * KeySize + Blocks.capacity() * sizeof(void*) +
           Slots.capacity() * sizeof(uint64_t);
}

size_t StateTable::GrowthBytes(size_t states) const {
    size_t bytes = 0;
    // Slots stay at most three quarters full: 1024 take 768 keys, and the 769th doubles them. The
    // empty slots left over are what ends every probe.
    if ((Count + states) * 4 > Slots.size() * 3) {
        bytes += (Slots.empty() ? 1024 : Slots.size() * 2) * sizeof(uint64_t);
    }
    if (Count + states > Blocks.size() * KeysPerBlock) {
        bytes += ((states + KeysPerBlock - 1) / KeysPerBlock) * KeysPerBlock * KeySize;
    }
    return bytes;
}

void StateTable::Grow() {
    const size_t size = Slots.empty() ? 1024 : Slots.size() * 2;
    Slots.assign(size, 0);
    const size_t mask = size - 1;
    // Ids and key bytes stay put; only slots are refilled. Stored keys are distinct, so no
    // comparison is needed.
    for (uint32_t id = 0; id < Count; ++id) {
        const uint64_t hash = Hash(Key(id), KeySize);
        size_t slot = hash & mask;
        while (Slots[slot] != 0) {
            slot = (slot + 1) & mask;
        }
        // The upper half keeps hash bits for a quick check and the lower half the id plus one, so
        // 0 can mean empty.
        Slots[slot] = (hash & 0xFFFFFFFF00000000ull) | (uint64_t{id} + 1);
    }
}

uint32_t StateTable::Find(const uint8_t* key, size_t size) const {
    if (Slots.empty()) {
        return None;
    }
    const size_t mask = Slots.size() - 1;
    const uint64_t hash = Hash(key, size);
    const uint64_t check = hash & 0xFFFFFFFF00000000ull;
    for (size_t slot = hash & mask; Slots[slot] != 0; slot = (slot + 1) & mask) {
        const uint64_t held = Slots[slot];
        const auto id = static_cast<uint32_t>(held - 1);
        // Comparing the hash bits first avoids reading most keys that differ.
        if ((held & 0xFFFFFFFF00000000ull) == check && std::memcmp(Key(id), key, size) == 0) {
            return id;
        }
    }
    return None;
}

uint32_t StateTable::Insert(const uint8_t* key, size_t size, bool& added) {
    if (Count == 0) {
        KeySize = size;
        KeysPerBlock = std::max<size_t>(1, BlockBytes / size);
    }
    if ((Count + 1) * 4 > Slots.size() * 3) {
        Grow();
    }
    const size_t mask = Slots.size() - 1;
    const uint64_t hash = Hash(key, size);
    const uint64_t check = hash & 0xFFFFFFFF00000000ull;
    size_t slot = hash & mask;
    while (Slots[slot] != 0) {
        const uint64_t held = Slots[slot];
        const auto id = static_cast<uint32_t>(held - 1);
        if ((held & 0xFFFFFFFF00000000ull) == check && std::memcmp(Key(id), key, size) == 0) {
            added = false;
            return id;
        }
        slot = (slot + 1) & mask;
    }
    const auto id = static_cast<uint32_t>(Count++);
    // Ids are handed out in order, so at most one new block is needed. With 100 keys per block, id
    // 250 goes to block 2, place 50.
    if (id / KeysPerBlock >= Blocks.size()) {
        Blocks.push_back(std::make_unique<uint8_t[]>(KeysPerBlock * KeySize));
    }
    std::memcpy(Blocks[id / KeysPerBlock].get() + (id % KeysPerBlock) * KeySize, key, size);
    Slots[slot] = check | (uint64_t{id} + 1);
    added = true;
    return id;
}

} // namespace tintrove

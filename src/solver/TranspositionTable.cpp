/*
 * Keeps search records in one flat array of words, where each entry is a key followed by one
 * packed word that holds its record and marks the slot as used. A key hashes to a home slot, and
 * lookups and inserts probe at most 16 slots onward from it, wrapping at the end. Store fills a
 * free slot, doubles the table through Grow, or, when growth is refused, overwrites the least
 * valuable entry in the window. Growth and overwriting can make a slot number stale, so Update
 * checks the key before it writes.
 */
#include "solver/TranspositionTable.h"

#include <algorithm>

namespace tintrove {

namespace {

// Set in every packed record, so even a record whose fields are all zero differs from 0, the mark
// of an empty slot.
constexpr uint64_t UsedBit = uint64_t{1} << 63;
constexpr size_t FirstSlots = 4096;
constexpr size_t FewestSlots = 64;

} // namespace

TranspositionTable::TranspositionTable(size_t keyWords, uint64_t maxBytes)
    : KeyWords(keyWords), Stride(keyWords + 1), MaxBytes(maxBytes) {
    // Halving from 4096 keeps the slot count a power of two, which the index masks rely on. With
    // 3-word keys an entry takes 32 bytes: 4096 slots need 131072 bytes, so a cap of 100000 gives
    // 2048 slots.
    for (size_t slots = FirstSlots; slots >= FewestSlots; slots /= 2) {
        if (slots * Stride * sizeof(uint64_t) <= MaxBytes) {
            Slots = slots;
            Entries.assign(Slots * Stride, 0);
            break;
        }
    }
    Full = Slots == 0;
}

uint64_t TranspositionTable::Hash(const uint64_t* key, size_t words) {
    uint64_t hash = 0x9E3779B97F4A7C15ull;
    for (size_t i = 0; i < words; ++i) {
        hash = (hash ^ key[i]) * 0xFF51AFD7ED558CCDull;
        // Folds high bits down, because the home slot is taken from the low bits only.
        hash ^= hash >> 32;
    }
    hash *= 0xC4CEB9FE1A85EC53ull;
    hash ^= hash >> 29;
    return hash;
}

uint64_t TranspositionTable::PackRecord(const Record& record) {
    return UsedBit | record.Distance | (uint64_t{record.Depth} << 16) |
           (uint64_t{record.Pass} << 32) | (uint64_t{record.Open} << 48) |
           (uint64_t{record.Cut} << 49) | (uint64_t{record.OnCycle} << 50);
}

TranspositionTable::Record TranspositionTable::UnpackRecord(uint64_t meta) {
    Record record;
    record.Distance = static_cast<uint16_t>(meta);
    record.Depth = static_cast<uint16_t>(meta >> 16);
    record.Pass = static_cast<uint16_t>(meta >> 32);
    record.Open = ((meta >> 48) & 1u) != 0;
    record.Cut = ((meta >> 49) & 1u) != 0;
    record.OnCycle = ((meta >> 50) & 1u) != 0;
    return record;
}

bool TranspositionTable::KeyAt(size_t slot, const uint64_t* key) const {
    const uint64_t* entry = Entries.data() + slot * Stride;
    return std::equal(key, key + KeyWords, entry);
}

void TranspositionTable::Put(size_t slot, const uint64_t* key, uint64_t meta) {
    uint64_t* entry = Entries.data() + slot * Stride;
    std::copy(key, key + KeyWords, entry);
    entry[KeyWords] = meta;
}

size_t TranspositionTable::Find(const uint64_t* key, Record& record) const {
    if (Slots == 0) {
        return None;
    }
    const size_t mask = Slots - 1;
    const size_t home = Hash(key, KeyWords) & mask;
    for (size_t i = 0; i < Window; ++i) {
        const size_t slot = (home + i) & mask;
        const uint64_t meta = Entries[slot * Stride + KeyWords];
        // An empty slot ends the search early: entries go into the first free slot of their window
        // and are never removed singly, so the key cannot lie beyond it.
        if (meta == 0) {
            return None;
        }
        if (KeyAt(slot, key)) {
            record = UnpackRecord(meta);
            return slot;
        }
    }
    return None;
}

bool TranspositionTable::Grow() {
    const size_t slots = Slots * 2;
    // The old entries and the new are held at once while they move over.
    if (Full || (Slots + slots) * Stride * sizeof(uint64_t) > MaxBytes) {
        // Full stays set, so later calls refuse at once.
        Full = true;
        return false;
    }
    std::vector<uint64_t> old(slots * Stride, 0);
    old.swap(Entries);
    const size_t oldSlots = Slots;
    Slots = slots;
    // Counted afresh, since an entry that finds its new window full is dropped.
    Count = 0;
    const size_t mask = Slots - 1;
    for (size_t from = 0; from < oldSlots; ++from) {
        const uint64_t* entry = old.data() + from * Stride;
        if (entry[KeyWords] == 0) {
            continue;
        }
        const size_t home = Hash(entry, KeyWords) & mask;
        for (size_t i = 0; i < Window; ++i) {
            const size_t slot = (home + i) & mask;
            if (Entries[slot * Stride + KeyWords] == 0) {
                Put(slot, entry, entry[KeyWords]);
                ++Count;
                break;
            }
        }
    }
    return true;
}

size_t TranspositionTable::Store(const uint64_t* key, const Record& record) {
    if (Slots == 0) {
        return None;
    }
    CurrentPass = std::max(CurrentPass, record.Pass);
    const uint64_t meta = PackRecord(record);
    for (;;) {
        const size_t mask = Slots - 1;
        const size_t home = Hash(key, KeyWords) & mask;
        size_t victim = None;
        uint64_t victimWorth = UINT64_MAX;
        bool grown = false;
        for (size_t i = 0; i < Window; ++i) {
            const size_t slot = (home + i) & mask;
            const uint64_t held = Entries[slot * Stride + KeyWords];
            if (held == 0) {
                // Growth starts past three quarters full: with 4096 slots, at the 3073rd entry. If
                // it is refused, the free slot is used anyway.
                if ((Count + 1) * 4 > Slots * 3 && Grow()) {
                    grown = true;
                    break; // placed again in the larger table
                }
                Put(slot, key, meta);
                ++Count;
                return slot;
            }
            if (KeyAt(slot, key)) {
                Entries[slot * Stride + KeyWords] = meta;
                return slot;
            }
            // What an entry is worth keeping: one on the path being searched
            // most, then one this pass met, then the shallowest, whose
            // searches took the most work.
            const Record kept = UnpackRecord(held);
            // The lowest worth is overwritten. Depth 3 scores 65532 and depth 10 scores 65525, so
            // the deeper goes first; a state proved unreachable outranks any depth, but not an
            // entry of the current pass.
            const uint64_t worth = (uint64_t{kept.Open} << 40) |
                                   (uint64_t{kept.Pass == CurrentPass} << 39) |
                                   (uint64_t{kept.Distance == Unreachable} << 38) |
                                   (0xFFFFu - kept.Depth);
            if (worth < victimWorth) {
                victimWorth = worth;
                victim = slot;
            }
        }
        // A full window also asks for growth; after it, the key's home must be worked out again
        // under the wider mask.
        if (grown || Grow()) {
            continue;
        }
        Put(victim, key, meta);
        ++Replaced;
        return victim;
    }
}

void TranspositionTable::Update(size_t slot, const uint64_t* key, const Record& record) {
    if (slot != None && slot < Slots && Entries[slot * Stride + KeyWords] != 0 &&
        KeyAt(slot, key)) {
        Entries[slot * Stride + KeyWords] = PackRecord(record);
        return;
    }
    Store(key, record);
}

} // namespace tintrove

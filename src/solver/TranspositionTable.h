// What an optimal search has learnt of the states it has met, in a fixed
// budget of memory: for each packed state key, the fewest moves a win from it
// can still take as far as the search has proved, and how the current pass
// last met it. Entries sit in one open-addressing array, key and record side
// by side, so no state costs an allocation. The table grows by doubling while
// its memory cap allows; once full it overwrites what it knows least about,
// which costs the search time, never a wrong answer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tintrove {

class TranspositionTable {
public:
    static constexpr uint16_t Unreachable = 0xFFFF; // no win from the state at all

    struct Record {
        uint16_t Distance = 0; // a lower bound on the moves to a win
        uint16_t Depth = 0;    // the depth the pass last opened it at
        uint16_t Pass = 0;     // that pass, numbered from 1
        bool Open = false;     // its moves are being searched now
        bool Cut = false;      // that search stopped somewhere at the pass's bound
        bool OnCycle = false;  // it met a state still being searched
    };

    TranspositionTable(size_t keyWords, uint64_t maxBytes);

    // The slot holding `key`, or None; `record` is filled when found.
    size_t Find(const uint64_t* key, Record& record) const;
    // Stores `record` for `key`, in a slot of its own or over the entry
    // least worth keeping; returns the slot, or None when the memory cap
    // leaves no room even for the smallest table.
    size_t Store(const uint64_t* key, const Record& record);
    // Rewrites the record in `slot` if it still holds `key`; else stores it.
    void Update(size_t slot, const uint64_t* key, const Record& record);

    size_t Size() const { return Count; }
    uint64_t MemoryBytes() const { return Entries.capacity() * sizeof(uint64_t); }
    // The table has reached its cap and overwrites entries.
    bool IsFull() const { return Full; }
    uint64_t Overwritten() const { return Replaced; }

    static constexpr size_t None = SIZE_MAX;

private:
    static constexpr size_t Window = 16; // slots looked at from a key's home
    static uint64_t Hash(const uint64_t* key, size_t words);
    static uint64_t PackRecord(const Record& record);
    static Record UnpackRecord(uint64_t meta);
    bool KeyAt(size_t slot, const uint64_t* key) const;
    void Put(size_t slot, const uint64_t* key, uint64_t meta);
    // Doubles the table when the cap allows; false when it does not.
    bool Grow();

    size_t KeyWords;
    size_t Stride; // words per entry: the key, then the record
    uint64_t MaxBytes;
    size_t Slots = 0;
    size_t Count = 0;
    bool Full = false;
    uint64_t Replaced = 0;
    uint16_t CurrentPass = 0;
    std::vector<uint64_t> Entries;
};

} // namespace tintrove

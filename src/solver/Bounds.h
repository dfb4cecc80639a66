// Lower bounds on the moves still needed to clear a board, built once for a
// level and asked for every state the search generates: each counts only what
// every win from the state must still do, so none ever exceeds the true
// distance, and a board where one of them sees no win at all is called lost.
#pragma once

#include "solver/BoardModel.h"
#include "solver/SolverLevel.h"

#include <array>
#include <cstdint>
#include <vector>

namespace tintrove {

// Which bounds a search takes the maximum of; a benchmark runs the old one
// beside the new ones with these.
enum BoundKind : uint32_t {
    // Occupied cells less waiting destinations, plus isolated stacks: the
    // bound the search used before the others.
    CellsBound = 1u << 0,
    // Cells that stacks standing apart must fill before they can change or
    // meet the rings they need.
    SpreadBound = 1u << 1,
    // The empty cells a waiting destination's rings must cross to come together.
    GatheringBound = 1u << 2,
    // Where no two colours on the board can meet, the cells each must cross.
    ColourGatheringBound = 1u << 3,
    AllBounds = CellsBound | SpreadBound | GatheringBound | ColourGatheringBound,
    // The ones that pay for themselves (bench/BoundsBench.cpp): the spread
    // saves too few states on the shipped levels for what it costs.
    DefaultBounds = CellsBound | GatheringBound | ColourGatheringBound,
};

class LevelBounds {
public:
    // What LowerBound gives for a board that no sequence of moves clears.
    static constexpr int32_t Lost = INT32_MAX;

    explicit LevelBounds(const SolverLevel& level, uint32_t kinds = DefaultBounds);

    // At most the fewest moves that clear `board` (a board of this level at
    // rest and collected), or Lost when none does; 0 only for an empty board.
    int32_t LowerBound(const BoardModel& board) const;

private:
    // For each non-empty subset of the groups of cells in `groups` (bit g of
    // the mask for group g): at most the fewest cells outside `light` in a
    // connected set of playable cells that touches every group of the subset,
    // exact for up to three groups; NoWay when no such set exists.
    void Gather(const uint64_t* groups, size_t groupCount, uint64_t light, uint8_t* best) const;

    static constexpr uint8_t NoWay = 255;
    static constexpr size_t MaxDense = 64;
    // Gathering more groups than this at once costs more than it saves.
    static constexpr size_t MaxGroups = 6;

    const SolverLevel* Level;
    uint32_t Kinds;
    // Playable cells (the ones that held a ring at the start) by a dense index.
    std::vector<int32_t> CellOf;
    std::vector<int8_t> IndexOf;  // by cell, -1 for a blocked one
    std::vector<uint64_t> Around; // the playable neighbours of each, as dense bits
    // Steps between two playable cells over playable cells, NoWay apart.
    std::vector<std::vector<uint8_t>> Distance;
    // Bit b of MeetsWith[a]: a rule lets a stack of one of the colours a, b
    // move onto the other.
    std::array<uint64_t, SolverLevel::MaxColors> MeetsWith{};
};

} // namespace tintrove

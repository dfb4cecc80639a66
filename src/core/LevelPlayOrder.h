// The order the catalogue's levels are played in: each pass takes the first
// level left in each of the first three groups that still have levels, in
// group order; a group that runs out makes room for the next.
#pragma once

#include <cstddef>
#include <vector>

namespace tintrove {

struct PlaySlot {
    size_t Group = 0; // index among all the groups, empty ones included
    size_t Index = 0; // the level's place in its group

    friend bool operator==(const PlaySlot&, const PlaySlot&) = default;
};

// One slot per level, in play order, for groups of these sizes.
std::vector<PlaySlot> PlayOrderSlots(const std::vector<size_t>& groupSizes);

} // namespace tintrove

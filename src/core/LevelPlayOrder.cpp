/*
 * Merges groups of levels into one play order by repeated passes over a shrinking list of the
 * groups that still have levels.
 */
#include "core/LevelPlayOrder.h"

namespace tintrove {

std::vector<PlaySlot> PlayOrderSlots(const std::vector<size_t>& groupSizes) {
    // The groups that still have levels, and how many each has given.
    std::vector<PlaySlot> open;
    for (size_t group = 0; group < groupSizes.size(); ++group) {
        if (groupSizes[group] > 0) {
            open.push_back({group, 0});
        }
    }
    std::vector<PlaySlot> order;
    while (!open.empty()) {
        // Erasing a finished group moves the next one into its position within the same pass,
        // while count still stops it at three levels. Sizes 1, 2, 1, 1 give groups 0, 1, 2, then
        // 1, 3.
        for (size_t position = 0, count = 0; position < open.size() && count < 3; ++count) {
            order.push_back(open[position]);
            if (++open[position].Index == groupSizes[open[position].Group]) {
                open.erase(open.begin() + static_cast<std::ptrdiff_t>(position));
            } else {
                ++position;
            }
        }
    }
    return order;
}

} // namespace tintrove

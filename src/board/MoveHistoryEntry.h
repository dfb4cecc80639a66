// One entry of the board's move history: the move a swipe made, and every place
// that changed while this was the newest entry, as it stood before its first
// change. Putting those places back gives the board exactly as it was when the
// swipe came; playing the recorded move again from there replays it forward.
#pragma once

#include "board/GridChange.h"
#include "platform/base/Object.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace tintrove {

class DestinationManager;
class RingManager;
class RingsGridCellManager;

// A ring as its place held it: which ring, and its colour then.
struct RingImage {
    Ref<RingManager> Ring;
    uint32_t Type = 0;
};

// What a player expects back of a cell: its stack, bottom first, with every
// ring's colour, and what decides how the cell resolves the next stack that
// lands on it.
struct CellImage {
    Ref<RingsGridCellManager> Cell;
    std::vector<RingImage> Rings;
    Ref<RingsGridCellManager> FlipSrcGridCellMgr;
    bool MergedRingsGoesToTop = true;
    bool IsResolvingStack = false;
};

// A destination before it collected: the rings it held (absent before any) and
// where its indicator stood.
struct DestinationImage {
    Ref<DestinationManager> Destination;
    std::optional<std::vector<Ref<RingManager>>> CollectedRings;
    Vec3 IndicatorLocalPos;
    Quat IndicatorLocalRot = Quat::Identity();
};

struct MoveHistoryEntry {
    // One record for a swipe that moved a stack, none for an accepted swipe that
    // found a cell busy.
    std::vector<GridChange> Changes;
    std::vector<CellImage> CellsBefore;
    std::vector<DestinationImage> DestinationsBefore;

    bool HoldsImageOf(const RingsGridCellManager* cell) const {
        return std::any_of(CellsBefore.begin(), CellsBefore.end(),
                           [cell](const CellImage& image) { return image.Cell == cell; });
    }
    bool HoldsImageOf(const DestinationManager* destination) const {
        return std::any_of(DestinationsBefore.begin(), DestinationsBefore.end(),
                           [destination](const DestinationImage& image) {
                               return image.Destination == destination;
                           });
    }
};

} // namespace tintrove

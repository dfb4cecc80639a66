// One stack move in the board's history: the two cells it joined and both stacks
// as they stood just before it, so that undo can carry the moved rings back.
#pragma once

#include "platform/base/Object.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace tintrove {

class RingManager;

struct GridChange {
    int32_t FromXIdx = 0;
    int32_t FromYIdx = 0;
    int32_t ToXIdx = 0;
    int32_t ToYIdx = 0;
    // Bottom first, copied when the move is made: later changes to the cells'
    // stacks leave the record as it was.
    std::vector<Ref<RingManager>> FromRingMgrs;
    std::vector<Ref<RingManager>> ToRingMgrs;

    GridChange(int32_t fromXIdx, int32_t fromYIdx, int32_t toXIdx, int32_t toYIdx,
               std::vector<Ref<RingManager>> fromRingMgrs, std::vector<Ref<RingManager>> toRingMgrs)
        : FromXIdx(fromXIdx), FromYIdx(fromYIdx), ToXIdx(toXIdx), ToYIdx(toYIdx),
          FromRingMgrs(std::move(fromRingMgrs)), ToRingMgrs(std::move(toRingMgrs)) {}
};

} // namespace tintrove

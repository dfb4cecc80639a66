// The destinations of the current level: one per colour of the finished
// picture, built at level start in a row beyond the board, looked up by colour
// when the board hands over a finished stack.
#pragma once

#include "platform/base/Object.h"
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace tintrove {

class RefGOManager;
class DestinationManager;
class RingManager;

class AllDestinationsManager : public Component {
public:
    // Kept in the order the colours were added: it fixes the row's left-to-right
    // layout and the order of the end-of-level sequence. Entries are never
    // removed one by one, only all at once.
    using DestinationMap = std::vector<std::pair<uint32_t, Ref<DestinationManager>>>;
    using RingPoseMap = std::vector<std::pair<Ref<RingManager>, Vec2Int>>;

    Ref<RefGOManager> RGOM;
    DestinationMap Destinations;
    // End-layout cell of each ring during the end-of-level sequence.
    RingPoseMap RingsSmashPoses;
    // Rings of the end-of-level sequence not yet smashed.
    int32_t TotalRingCount = 0;

    // Rebuilds the destinations for the current level.
    void StartNewGame();
    // Null when the level has no destination of that colour.
    DestinationManager* GetDestinationMgrForType(uint32_t type) const;
    void CollectRings(uint32_t type, std::vector<Ref<RingManager>> ringMgrs);
    void StampAllRings();
};

} // namespace tintrove

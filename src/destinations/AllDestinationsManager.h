// The destinations of the current level: one per colour of the finished
// picture, built at level start in a row beyond the board, looked up by colour
// when the board hands over a finished stack, and emptied onto the picture by
// the end-of-level stamp-and-smash sequence.
#pragma once

#include "destinations/GridCellPlaces.h"
#include "hub/GameFlow.h"
#include "platform/base/Object.h"
#include "platform/math/Vec.h"
#include "platform/routine/Routine.h"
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
    // The floors above, by what the end-of-level sequence asks of them; set in
    // the scene: where the board's cells stand, and the flow it reports to.
    Ref<GridCellPlaces> RingsGridMgr;
    Ref<GameFlow> GameStateMgr;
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
    // Starts the end-of-level sequence; the board calls it once, when the
    // level is won.
    void StampAllRings();

private:
    // Observe the full destinations, send every ring out onto a cell of its
    // colour, watch the picture, then report the level complete.
    Routine PerformStamp();
    // The landing of one ring: the smash callback handed to each ring.
    Routine OnSmashing(RingManager& ringMgr);
    // OnSmashing's body. It runs from the main-thread queue, owned by the
    // scene, so it holds handles rather than this component; `sequence` ties
    // it to the level whose sequence sent the ring out.
    static Routine PerformSmash(Ref<AllDestinationsManager> self, Ref<RingManager> ring,
                                uint64_t sequence);
    // A cell of RingsSmashPoses for `ring`, or null.
    const Vec2Int* FindSmashPose(const RingManager& ring) const;

    // Grows at every level start, so a landing left over from the previous
    // level's sequence does nothing.
    uint64_t SmashSequence = 0;
};

} // namespace tintrove

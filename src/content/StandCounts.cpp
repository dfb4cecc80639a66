#include "content/StandCounts.h"

#include "board/RingsGridCellManager.h"
#include "destinations/DestinationManager.h"
#include "rings/RingManager.h"

#include <algorithm>

namespace tintrove {

int32_t StandCountsManager::GatheredOnBoard(const RingsGridManager& board, uint32_t type) {
    int32_t most = 0;
    for (int32_t x = 0; x < board.GetGridXSize(); ++x) {
        for (int32_t y = 0; y < board.GetGridYSize(); ++y) {
            const RingsGridCellManager* cell = board.GetGridCell(x, y);
            if (cell == nullptr) {
                continue;
            }
            int32_t run = 0;
            for (const Ref<RingManager>& ring : cell->RingMgrsInCell) {
                if (!ring || ring->Type != type) {
                    break;
                }
                ++run;
            }
            most = std::max(most, run);
        }
    }
    return most;
}

// Cheap enough for every frame (a few stands over a board of at most a few
// dozen cells), and a count that did not change writes nothing.
void StandCountsManager::OnUpdate() {
    if (!Board || !AllDestinations) {
        return;
    }
    for (const auto& [type, destination] : AllDestinations->Destinations) {
        if (destination && !destination->IsCollectedRings()) {
            destination->ShowGathered(GatheredOnBoard(*Board, type));
        }
    }
}

} // namespace tintrove

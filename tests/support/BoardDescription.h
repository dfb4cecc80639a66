// The board's logical state as text, for tests that compare two moments of
// play: every cell's stack (ring ids and colours, bottom first), which cell its
// last stack came from and where its merged rings go, and every destination's
// collected rings. Equal texts mean a player would see the same board.
#pragma once

#include "board/RingsGridCellManager.h"
#include "board/RingsGridManager.h"
#include "destinations/AllDestinationsManager.h"
#include "destinations/DestinationManager.h"
#include "rings/RingManager.h"

#include <string>

namespace tintrove::testsupport {

inline std::string DescribeBoard(const RingsGridManager& board,
                                 const AllDestinationsManager& destinations) {
    std::string text;
    for (int32_t x = 0; x < board.GetGridXSize(); ++x) {
        for (int32_t y = 0; y < board.GetGridYSize(); ++y) {
            const RingsGridCellManager* cell = board.GetGridCell(x, y);
            if (cell == nullptr) {
                continue;
            }
            text += "(" + std::to_string(x) + "," + std::to_string(y) + "):";
            for (const Ref<RingManager>& ring : cell->RingMgrsInCell) {
                text += ring
                            ? " " + std::to_string(ring->SpawnId) + "/" + std::to_string(ring->Type)
                            : " gone";
            }
            if (const RingsGridCellManager* source = cell->FlipSrcGridCellMgr.Get()) {
                text += " from (" + std::to_string(source->XIdx) + "," +
                        std::to_string(source->YIdx) + ")";
            }
            text += cell->MergedRingsGoesToTop ? " top\n" : " bottom\n";
        }
    }
    for (const auto& [color, destination] : destinations.Destinations) {
        text += "destination " + std::to_string(color) + ":";
        if (destination && destination->GetCollectedRings() != nullptr) {
            for (const Ref<RingManager>& ring : *destination->GetCollectedRings()) {
                text += ring ? " " + std::to_string(ring->SpawnId) : " gone";
            }
        } else {
            text += " none";
        }
        text += "\n";
    }
    return text;
}

} // namespace tintrove::testsupport

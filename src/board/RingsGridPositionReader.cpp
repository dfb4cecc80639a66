/*
 * Copies the live board into a fresh BoardModel built from the level, cell by cell and then
 * destination by destination, changing nothing on the board. The size check comes first, since the
 * loops run over the level's dimensions. SideOf turns each cell's link to its flip source into a
 * direction relative to that cell. The first mismatch fills the error text and ends the read
 * without a position; on success the error text is left untouched.
 */
#include "board/RingsGridPositionReader.h"

#include "board/RingsGridCellManager.h"
#include "board/RingsGridManager.h"
#include "destinations/AllDestinationsManager.h"
#include "destinations/DestinationManager.h"
#include "rings/RingManager.h"

namespace tintrove {

namespace {

std::string CellText(int32_t x, int32_t y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// The side of `cell` that `source` lies on, as a model direction; NoSource
// for none, and nullopt for a cell that is not a neighbour.
std::optional<uint8_t> SideOf(const RingsGridCellManager& cell,
                              const RingsGridCellManager* source) {
    if (source == nullptr) {
        return BoardModel::NoSource;
    }
    // The offset runs from the cell to its source, and y grows downwards: for a cell at (2, 1)
    // with its source at (2, 0), dx is 0 and dy is -1, which gives Up.
    const int32_t dx = source->XIdx - cell.XIdx;
    const int32_t dy = source->YIdx - cell.YIdx;
    if (dx == 0 && dy == -1) {
        return static_cast<uint8_t>(ModelDirection::Up);
    }
    if (dx == 1 && dy == 0) {
        return static_cast<uint8_t>(ModelDirection::Right);
    }
    if (dx == 0 && dy == 1) {
        return static_cast<uint8_t>(ModelDirection::Down);
    }
    if (dx == -1 && dy == 0) {
        return static_cast<uint8_t>(ModelDirection::Left);
    }
    // Diagonal or distant cells end here, and so does a cell named as its own source (offset 0,
    // 0).
    return std::nullopt;
}

} // namespace

std::optional<BoardModel> ReadRingsGridPosition(const RingsGridManager& board,
                                                const AllDestinationsManager& destinations,
                                                const SolverLevel& level, std::string& error) {
    if (board.GetGridXSize() != level.Width || board.GetGridYSize() != level.Height) {
        error = "the board is not the level's size";
        return std::nullopt;
    }
    BoardModel position(level);
    for (int32_t x = 0; x < level.Width; ++x) {
        for (int32_t y = 0; y < level.Height; ++y) {
            const RingsGridCellManager* cell = board.GetGridCell(x, y);
            if (cell == nullptr) {
                error = "no cell at " + CellText(x, y);
                return std::nullopt;
            }
            BoardModel::Cell stack;
            // Checked before any ring is copied, because the loop below appends without a bound of
            // its own.
            if (cell->RingMgrsInCell.size() > static_cast<size_t>(SolverLevel::MaxRings)) {
                error = "more rings on " + CellText(x, y) + " than the level has";
                return std::nullopt;
            }
            for (const Ref<RingManager>& ring : cell->RingMgrsInCell) {
                // A null ring and a colour unknown to the level both come out as 0, so one test
                // refuses either.
                const uint8_t color = ring ? level.ColorId(ring->Type) : 0;
                if (color == 0) {
                    error = "a ring on " + CellText(x, y) + " has a colour the level does not know";
                    return std::nullopt;
                }
                stack.Rings[stack.Count++] = color;
            }
            const std::optional<uint8_t> side = SideOf(*cell, cell->FlipSrcGridCellMgr.Get());
            // This tests whether there is an answer, not its value: a cell without a source holds
            // NoSource and passes.
            if (!side) {
                error = "the cell " + CellText(x, y) +
                        " last took a stack from a cell that is "
                        "not its neighbour";
                return std::nullopt;
            }
            stack.FlipSource = *side;
            stack.MergedRingsGoesToTop = cell->MergedRingsGoesToTop;
            position.SetCell(level.CellIndex(x, y), stack);
        }
    }
    // Destinations are matched by colour, while the collected flag is stored under the level's own
    // index.
    for (size_t d = 0; d < level.Destinations.size(); ++d) {
        const DestinationManager* destination =
            destinations.GetDestinationMgrForType(level.PackedColor(level.Destinations[d].Color));
        if (destination == nullptr) {
            error = "the level has a destination the board has not";
            return std::nullopt;
        }
        position.SetCollected(d, destination->IsCollectedRings());
    }
    return position;
}

} // namespace tintrove

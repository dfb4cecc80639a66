// Where the board's cells stand, as the end-of-level sequence needs them to
// send every ring onto a cell of the picture. The board, a floor above,
// implements it; the scene hands it to the destinations.
#pragma once

#include "platform/math/Vec.h"

#include <cstdint>

namespace tintrove {

class GridCellPlaces {
public:
    virtual Vec3 GetGridCellWorldPos(int32_t xIdx, int32_t yIdx) const = 0;

protected:
    ~GridCellPlaces() = default;
};

} // namespace tintrove

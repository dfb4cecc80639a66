// What each stand's count says while the level is played: of the rings its
// stand takes, the most that stand gathered in one cell of the board, counted
// up from the cell's bottom ring, which is the ring that decides where a
// finished stack goes.
#pragma once

#include "board/RingsGridManager.h"
#include "destinations/AllDestinationsManager.h"
#include "platform/base/Object.h"
#include "platform/scene/Component.h"

#include <cstdint>

namespace tintrove {

class StandCountsManager : public Component {
public:
    Ref<RingsGridManager> Board;
    Ref<AllDestinationsManager> AllDestinations;

    // The longest run of `type` from the bottom of any cell.
    static int32_t GatheredOnBoard(const RingsGridManager& board, uint32_t type);

protected:
    void OnUpdate() override;
};

} // namespace tintrove

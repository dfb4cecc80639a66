// What shows the level around the board: the hand pointer under the finger,
// and the turn to the picture once the board is cleared. The camera framing of
// the flow, a floor above the board, implements it.
#pragma once

#include "platform/math/Vec.h"

namespace tintrove {

class LevelPresentation {
public:
    virtual void PrepareForLevelComplete() = 0;
    // touchPos in screen pixels; z is ignored.
    virtual void UpdateHandPointer(bool show, Vec3 touchPos) = 0;

protected:
    ~LevelPresentation() = default;
};

} // namespace tintrove

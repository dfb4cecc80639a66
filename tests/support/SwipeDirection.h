// The screen direction (pixels, y up) a finger swipes for each move direction
// of the rules model: up on the screen is towards the row with the next
// smaller index.
#pragma once

#include "platform/math/Vec.h"
#include "solver/BoardModel.h"

namespace tintrove::testsupport {

inline Vec2 ScreenDirection(ModelDirection direction) {
    switch (direction) {
    case ModelDirection::Up:
        return {0.0f, 1.0f};
    case ModelDirection::Down:
        return {0.0f, -1.0f};
    case ModelDirection::Left:
        return {-1.0f, 0.0f};
    case ModelDirection::Right:
        break;
    }
    return {1.0f, 0.0f};
}

} // namespace tintrove::testsupport

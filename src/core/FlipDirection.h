// The four directions in which a stack can be turned over onto a neighbour.
#pragma once

#include <cstdint>

namespace tintrove {

enum class FlipDirection : int32_t {
    Up = 0,
    Right = 1,
    Down = 2,
    Left = 3,
    Unknown = 4,
};

} // namespace tintrove

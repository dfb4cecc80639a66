// Hashing of four-byte colours, so that a colour (all four bytes) can key a
// hash map, as the reverse colour-to-ring lookup does.
#pragma once

#include "platform/math/Color.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace tintrove {

struct Rgba32Hash {
    size_t operator()(Rgba32 color) const noexcept {
        const uint32_t packed = (static_cast<uint32_t>(color.r) << 24) |
                                (static_cast<uint32_t>(color.g) << 16) |
                                (static_cast<uint32_t>(color.b) << 8) | color.a;
        return std::hash<uint32_t>{}(packed);
    }
};

} // namespace tintrove

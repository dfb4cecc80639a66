// The six base ring colours by name, plus the markers for blocked and unknown
// cells. A ring's real kind is its packed colour; these names only serve the
// name-based colour lookups of `Types`.
#pragma once

#include <cstdint>
#include <string>

namespace tintrove {

enum class RingType : int32_t {
    Blocked = -2,
    Unknown = -1,
    Ring_255_0_0 = 0,
    Ring_0_255_0 = 1,
    Ring_0_0_255 = 2,
    Ring_255_255_0 = 3,
    Ring_255_0_255 = 4,
    Ring_0_255_255 = 5,
    Count = 6,
};

// The value's name as written above; a value outside the enumeration has no
// name and reads as its decimal number, as an enum does when printed.
inline std::string RingTypeName(RingType type) {
    switch (type) {
    case RingType::Blocked:
        return "Blocked";
    case RingType::Unknown:
        return "Unknown";
    case RingType::Ring_255_0_0:
        return "Ring_255_0_0";
    case RingType::Ring_0_255_0:
        return "Ring_0_255_0";
    case RingType::Ring_0_0_255:
        return "Ring_0_0_255";
    case RingType::Ring_255_255_0:
        return "Ring_255_255_0";
    case RingType::Ring_255_0_255:
        return "Ring_255_0_255";
    case RingType::Ring_0_255_255:
        return "Ring_0_255_255";
    case RingType::Count:
        return "Count";
    }
    return std::to_string(static_cast<int32_t>(type));
}

} // namespace tintrove

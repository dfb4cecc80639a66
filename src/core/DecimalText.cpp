// Reads decimal numbers with the game's text rule; see DecimalText.h.
#include "core/DecimalText.h"

#include <cstddef>
#include <limits>

namespace tintrove {

std::optional<int64_t> DecimalText::ParseInRange(std::string_view text, int64_t minValue,
                                                 int64_t maxValue) {
    size_t pos = 0;
    while (pos < text.size() && IsWhiteSpace(text[pos])) {
        ++pos;
    }
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    // Every accepted range fits in 33 bits, so the magnitude stops growing once
    // it passes that; leading zeros of any length still read.
    constexpr uint64_t Saturated = uint64_t{1} << 40;
    uint64_t magnitude = 0;
    const size_t digitsStart = pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        // Testing before the step keeps the product below about ten times 2^40, well inside 64
        // bits. Further digits are still consumed, so an overlong number reaches the end of the
        // text and is refused for its size.
        if (magnitude < Saturated) {
            magnitude = magnitude * 10 + static_cast<uint64_t>(text[pos] - '0');
        }
        ++pos;
    }
    // At least one digit is required, so an empty text, white space alone or a bare sign does not
    // read as 0.
    if (pos == digitsStart) {
        return std::nullopt;
    }
    while (pos < text.size() && IsWhiteSpace(text[pos])) {
        ++pos;
    }
    // Stopping short of the end means something else follows, as in "12 a" or "1.5".
    if (pos != text.size() || magnitude >= Saturated) {
        return std::nullopt;
    }
    const int64_t value =
        negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    if (value < minValue || value > maxValue) {
        return std::nullopt;
    }
    return value;
}

std::optional<int32_t> DecimalText::ParseInt32(std::string_view text) {
    // The sign is applied in 64 bits, so "-2147483648" reads although its magnitude does not fit
    // an int32_t.
    const auto value = ParseInRange(text, std::numeric_limits<int32_t>::min(),
                                    std::numeric_limits<int32_t>::max());
    if (!value) {
        return std::nullopt;
    }
    return static_cast<int32_t>(*value);
}

std::optional<uint32_t> DecimalText::ParseUInt32(std::string_view text) {
    const auto value = ParseInRange(text, 0, std::numeric_limits<uint32_t>::max());
    if (!value) {
        return std::nullopt;
    }
    return static_cast<uint32_t>(*value);
}

std::optional<uint8_t> DecimalText::ParseByte(std::string_view text) {
    // The range check comes before the cast, so "300" gives nullopt instead of being cut to 44.
    const auto value = ParseInRange(text, 0, std::numeric_limits<uint8_t>::max());
    if (!value) {
        return std::nullopt;
    }
    return static_cast<uint8_t>(*value);
}

} // namespace tintrove

// The one rule by which the game reads a decimal number out of its shipped
// texts (level layouts, colour names, ring names): optional white space, an
// optional sign, ASCII digits, optional white space, and nothing else.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tintrove {

class DecimalText {
public:
    DecimalText() = delete;

    // White space is space, tab, line feed, vertical tab, form feed and
    // carriage return, before the sign or after the digits only. The range is
    // checked on the signed value, so "-0" reads as 0 in every range while
    // "-5" is simply out of range for the unsigned ones.
    static std::optional<int32_t> ParseInt32(std::string_view text);
    static std::optional<uint32_t> ParseUInt32(std::string_view text);
    static std::optional<uint8_t> ParseByte(std::string_view text);

    static constexpr bool IsWhiteSpace(char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    }

private:
    static std::optional<int64_t> ParseInRange(std::string_view text, int64_t minValue,
                                               int64_t maxValue);
};

} // namespace tintrove

// Ring colours: the packed 0xRRGGBBAA form that every ring, cell, rule and
// destination is keyed by, its exact conversions to and from `Rgba32`, and the
// lookups between the six base colours and their `RingType` names.
#pragma once

#include "core/Rgba32Hash.h"
#include "core/RingType.h"
#include "platform/math/Color.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace tintrove {

class Types {
public:
    Types() = delete;

    // Both are 0, so a layout value of 0 always reads as a cell without a ring.
    static constexpr uint32_t BlockedRing = 0;
    static constexpr uint32_t UnknownRing = 0;
    static constexpr Rgba32 Transparent{0, 0, 0, 0};

    // Filled on the first name-based lookup and kept for the life of the process.
    static inline bool AreColorsInitialized = false;
    static inline std::unordered_map<RingType, Rgba32> RingsToColors;
    static inline std::unordered_map<Rgba32, RingType, Rgba32Hash> ColorsToRings;

    static void InitColorsIfNeeded();

    // Transparent for a value without a base colour (Blocked, Unknown, Count).
    static Rgba32 GetRingColor32(RingType type);
    static ColorRGBA GetRingColor(RingType type);
    static uint32_t GetRingColor32UInt(RingType type);

    static constexpr bool IsTransparent(Rgba32 color) { return color.a == 0; }

    // Half-transparent colours and colours without an exact base entry are Unknown.
    static RingType GetRingTypeFromColor(Rgba32 color);

    static constexpr Rgba32 ConvertUIntToColor32(uint32_t packed) {
        return {static_cast<uint8_t>(packed >> 24), static_cast<uint8_t>(packed >> 16),
                static_cast<uint8_t>(packed >> 8), static_cast<uint8_t>(packed)};
    }
    static constexpr uint32_t ConvertColor32ToUInt(Rgba32 color) {
        return (static_cast<uint32_t>(color.r) << 24) | (static_cast<uint32_t>(color.g) << 16) |
               (static_cast<uint32_t>(color.b) << 8) | static_cast<uint32_t>(color.a);
    }

    // A text containing "Ring_" that splits at "_" into exactly four pieces
    // names the opaque colour of pieces 1 to 3; any other text is Transparent.
    // No colour (nullopt) when one of those pieces is not a decimal 0..255.
    static std::optional<Rgba32> ConvertRingStrToColor32(std::string_view ringName);
};

} // namespace tintrove

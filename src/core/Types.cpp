// The colour lookups of `Types`; see Types.h.
#include "core/Types.h"

#include "core/DecimalText.h"

#include <string>
#include <vector>

namespace tintrove {

namespace {

// Turns ring type names into colours and back through two maps that are filled once from the names
// themselves. A name is cut at its underscores, its three number pieces are parsed as bytes, and
// the opaque colour they give is entered in both directions. The lookups fill the maps before
// searching them, and a key without an entry yields a fixed fallback instead of an error.
std::vector<std::string_view> SplitAtUnderscores(std::string_view text) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        const size_t cut = text.find('_', start);
        if (cut == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, cut - start));
        start = cut + 1;
    }
}

} // namespace

void Types::InitColorsIfNeeded() {
    if (AreColorsInitialized) {
        return;
    }
    AreColorsInitialized = true;
    // Counting from 0 keeps the negative markers Blocked and Unknown out of both maps.
    for (int32_t value = 0; value < static_cast<int32_t>(RingType::Count); ++value) {
        const auto type = static_cast<RingType>(value);
        // The built-in names always spell valid bytes; a name that is not of
        // the "Ring_r_g_b" shape reads as Transparent and gets no entry.
        const std::optional<Rgba32> color = ConvertRingStrToColor32(RingTypeName(type));
        if (!color || *color == Transparent) {
            continue;
        }
        RingsToColors.emplace(type, *color);
        ColorsToRings.emplace(*color, type);
    }
}

Rgba32 Types::GetRingColor32(RingType type) {
    InitColorsIfNeeded();
    const auto found = RingsToColors.find(type);
    return found == RingsToColors.end() ? Transparent : found->second;
}

ColorRGBA Types::GetRingColor(RingType type) {
    return GetRingColor32(type).ToColor();
}

uint32_t Types::GetRingColor32UInt(RingType type) {
    return ConvertColor32ToUInt(GetRingColor32(type));
}

RingType Types::GetRingTypeFromColor(Rgba32 color) {
    // Alpha 129 to 254 passes this test but still ends as Unknown, because each entry has alpha
    // 255.
    if (color.a <= 128) {
        return RingType::Unknown;
    }
    InitColorsIfNeeded();
    const auto found = ColorsToRings.find(color);
    return found == ColorsToRings.end() ? RingType::Unknown : found->second;
}

std::optional<Rgba32> Types::ConvertRingStrToColor32(std::string_view ringName) {
    if (ringName.find("Ring_") == std::string_view::npos) {
        return Transparent;
    }
    const std::vector<std::string_view> pieces = SplitAtUnderscores(ringName);
    // "Ring_255_0_0" gives "Ring", "255", "0" and "0"; a trailing underscore would add an empty
    // fifth piece and fail here.
    if (pieces.size() != 4) {
        return Transparent;
    }
    const std::optional<uint8_t> red = DecimalText::ParseByte(pieces[1]);
    const std::optional<uint8_t> green = DecimalText::ParseByte(pieces[2]);
    const std::optional<uint8_t> blue = DecimalText::ParseByte(pieces[3]);
    if (!red || !green || !blue) {
        return std::nullopt;
    }
    return Rgba32{*red, *green, *blue, 255};
}

} // namespace tintrove

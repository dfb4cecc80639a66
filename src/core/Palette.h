// The colours rings come in, with the names the rules popup shows, and the
// mixing rules levels may use: paint mixes, each mix lying between its two
// sources in hue (or, with white or black, in lightness). Any two of these colours stay apart for
// normal vision and the three dichromacies (tools/palette/PaletteReport.cpp prints by how much).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tintrove {

struct PaletteColor {
    char Letter; // how level motifs and tool output write the colour
    std::string_view Name;
    uint32_t Packed;
};

inline constexpr std::array<PaletteColor, 11> ShippedPalette = {{
    {'R', "Red", 0xDF434BFFu},
    {'O', "Orange", 0xF58702FFu},
    {'Y', "Yellow", 0xFFD83BFFu},
    {'G', "Green", 0x81C976FFu},
    {'T', "Teal", 0x2B9F99FFu},
    {'B', "Blue", 0x096EFFFFu},
    {'P', "Purple", 0x753FA1FFu},
    {'N', "Pink", 0xFE9FCAFFu},
    {'K', "Brown", 0x8F5110FFu},
    {'W', "White", 0xF8F4E8FFu},
    {'D', "Black", 0x343440FFu},
}};

struct PaletteRule {
    char Src1;
    char Src2;
    char Mix;
};

inline constexpr std::array<PaletteRule, 9> PaletteRules = {{
    {'R', 'Y', 'O'},
    {'Y', 'B', 'G'},
    {'R', 'B', 'P'},
    {'G', 'B', 'T'},
    {'Y', 'T', 'G'},
    {'R', 'W', 'N'},
    {'N', 'B', 'P'},
    {'R', 'G', 'K'},
    {'O', 'D', 'K'},
}};

constexpr std::optional<PaletteColor> FindPaletteColor(char letter) {
    for (const PaletteColor& color : ShippedPalette) {
        if (color.Letter == letter) {
            return color;
        }
    }
    return std::nullopt;
}

constexpr std::optional<PaletteColor> FindPaletteColor(uint32_t packed) {
    for (const PaletteColor& color : ShippedPalette) {
        if (color.Packed == packed) {
            return color;
        }
    }
    return std::nullopt;
}

} // namespace tintrove

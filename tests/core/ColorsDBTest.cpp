// Reading the colour names text and the hexadecimal fallback for unnamed colours.
#include "core/ColorsDB.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tintrove {

// Feeds short texts to the colour name reader and compares the full list of entries, then checks
// the hexadecimal code of single colours. PrintTo lets GoogleTest show an entry's channels and
// name when a comparison fails; it stands in the entry's own namespace, outside the unnamed one,
// where argument-dependent lookup finds it.
void PrintTo(const ColorNameEntry& entry, std::ostream* os) {
    *os << "{" << int(entry.ColorVal.r) << "," << int(entry.ColorVal.g) << ","
        << int(entry.ColorVal.b) << "," << int(entry.ColorVal.a) << " \"" << entry.ColorName
        << "\"}";
}

namespace {

// Packed values hold red in the highest byte and alpha in the lowest: 4278190335 is 0xFF0000FF,
// this red, and 65535 is 0x0000FFFF, the blue below.
const Rgba32 Red{255, 0, 0, 255};
const Rgba32 Blue{0, 0, 255, 255};

TEST(ColorsDBTest, ReadsPairsOfValueAndName) {
    struct Case {
        const char* Name;
        std::string Text;
        std::vector<ColorNameEntry> Expected;
    };
    // Pieces between underscores are taken two at a time, so a bad value loses its own pair and
    // reading goes on in step. Line breaks do not separate: in "Red_\n65535" the break belongs to
    // the next value, where surrounding white space is ignored, and a last "\r\n" is an odd piece
    // that is dropped.
    const Case cases[] = {
        {"two entries", "4278190335_Red_65535_Blue", {{Red, "Red"}, {Blue, "Blue"}}},
        {"one entry", "4278190335_Red", {{Red, "Red"}}},
        {"odd last piece ignored", "4278190335_Red_65535", {{Red, "Red"}}},
        {"empty text", "", {}},
        {"one piece", "4278190335", {}},
        {"a word as value skips only its pair", "red_Red_65535_Blue", {{Blue, "Blue"}}},
        {"negative value skips its pair", "-5_Minus_65535_Blue", {{Blue, "Blue"}}},
        {"value above 32 bits skips its pair", "4294967296_Big_65535_Blue", {{Blue, "Blue"}}},
        {"minus zero reads as zero", "-0_None", {{Rgba32{0, 0, 0, 0}, "None"}}},
        {"names keep spaces", "4278190335_Light Red", {{Red, "Light Red"}}},
        {"one entry per line, each line closed by an underscore",
         "4278190335_Red_\n65535_Blue_\r\n",
         {{Red, "Red"}, {Blue, "Blue"}}},
        {"a line without its closing underscore takes the next value into its name",
         "4278190335_Red\n65535_Blue_",
         {{Red, "Red\n65535"}}},
        {"empty pieces count", "4278190335__65535_Blue", {{Red, ""}, {Blue, "Blue"}}},
        {"value with spaces and sign", " +65535\t_Blue", {{Blue, "Blue"}}},
        {"duplicates are all kept, in order",
         "65535_Blue_65535_Navy",
         {{Blue, "Blue"}, {Blue, "Navy"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(LoadAllColorsFromText(c.Text), c.Expected);
    }
}

TEST(ColorsDBTest, LineBreakStaysInTheName) {
    // White space is ignored around values but kept in names, so a break before the closing
    // underscore becomes part of the name.
    const std::vector<ColorNameEntry> entries = LoadAllColorsFromText("65535_Blue\n_");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].ColorName, "Blue\n");
}

TEST(ColorsDBTest, HexCodeIsRedGreenBlueWithoutAlpha) {
    struct Case {
        Rgba32 Color;
        const char* Expected;
    };
    // Each channel takes two digits, so 0x0A is written "0A" and not "A". Alpha 254 gives the same
    // code as 255 would.
    const Case cases[] = {
        {{255, 128, 0, 255}, "FF8000"},
        {{255, 0, 0, 254}, "FF0000"},
        {{0, 0, 0, 0}, "000000"},
        {{0x0A, 0xB1, 0x3C, 7}, "0AB13C"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorHexCode(c.Color), c.Expected);
    }
}

} // namespace
} // namespace tintrove

// The shipped palette: every two colours stay apart for every vision, each
// mixing rule is a plausible paint mix, and the colour names file the game
// reads names every colour as the palette does.
#include "palette/Palette.h"

#include "core/ColorsDB.h"
#include "core/Types.h"
#include "palette/ColorVision.h"
#include "palette/LevelColors.h"
#include "platform/assets/AssetFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace tintrove {
namespace {

Rgba32 ColorOf(char letter) {
    return Types::ConvertUIntToColor32(FindPaletteColor(letter)->Packed);
}

TEST(PaletteTest, EveryTwoColoursStayApartForEveryVision) {
    for (size_t i = 0; i < ShippedPalette.size(); ++i) {
        for (size_t j = i + 1; j < ShippedPalette.size(); ++j) {
            for (const Vision vision : AllVisions) {
                EXPECT_GE(ColorDifference(Types::ConvertUIntToColor32(ShippedPalette[i].Packed),
                                          Types::ConvertUIntToColor32(ShippedPalette[j].Packed),
                                          vision),
                          MinColorDifference(vision))
                    << ShippedPalette[i].Name << " and " << ShippedPalette[j].Name << " under "
                    << VisionName(vision);
            }
        }
    }
}

// Of two coloured sources the mix takes a hue on the way from one to the
// other, round the side it lies on, as long as that way is not much more than
// half the circle: yellow and blue stand almost opposite in CIELAB hue, and
// paint makes green between them. With white or black a source, the mix
// takes a lightness between theirs.
TEST(PaletteTest, EveryRuleMixesLikePaint) {
    const auto hue = [](const Lab& lab) {
        const double degrees = std::atan2(lab.b, lab.a) * 180.0 / std::numbers::pi;
        return degrees < 0.0 ? degrees + 360.0 : degrees;
    };
    const auto chroma = [](const Lab& lab) { return std::hypot(lab.a, lab.b); };
    const auto upwards = [](double from, double to) { return std::fmod(to - from + 360.0, 360.0); };
    for (const PaletteRule& rule : PaletteRules) {
        SCOPED_TRACE((std::string{rule.Src1, '+', rule.Src2, '=', rule.Mix}));
        const Lab first = SrgbToLab(ColorOf(rule.Src1));
        const Lab second = SrgbToLab(ColorOf(rule.Src2));
        const Lab mix = SrgbToLab(ColorOf(rule.Mix));
        if (chroma(first) < 15.0 || chroma(second) < 15.0) {
            EXPECT_GT(mix.L, std::min(first.L, second.L));
            EXPECT_LT(mix.L, std::max(first.L, second.L));
            continue;
        }
        const double up = upwards(hue(first), hue(second));
        const bool onTheWayUp = upwards(hue(first), hue(mix)) < up;
        EXPECT_LE(onTheWayUp ? up : 360.0 - up, 210.0);
    }
}

TEST(PaletteTest, TheShippedColourNamesNameEveryColour) {
    std::string error;
    const std::optional<std::string> text =
        ReadTextFile(std::string(TINTROVE_SOURCE_DIR) + "/data/Levels/ColorsDB.txt", error);
    ASSERT_TRUE(text) << error;
    const std::vector<ColorNameEntry> entries = LoadAllColorsFromText(*text);
    ASSERT_EQ(entries.size(), ShippedPalette.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(Types::ConvertColor32ToUInt(entries[i].ColorVal), ShippedPalette[i].Packed);
        EXPECT_EQ(entries[i].ColorName, ShippedPalette[i].Name);
    }
}

} // namespace
} // namespace tintrove

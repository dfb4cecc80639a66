// Finding a colour's symbol: its own colour shows it whole, a colour part of
// the way to another (a ring mid-blend) shows it fainter or not at all, and the
// nearest symbol wins.
#include "platform/parts/ColorSymbols.h"

#include <gtest/gtest.h>

namespace tintrove {
namespace {

TEST(ColorSymbolsTest, TheNearestSymbolShowsFadingWithDistance) {
    ColorSymbols symbols;
    symbols.Near = 0.02f;
    symbols.Far = 0.1f;
    symbols.Symbols = {{{1.0f, 0.0f, 0.0f, 1.0f}, 3, {1.0f, 1.0f, 1.0f, 1.0f}},
                       {{0.0f, 0.0f, 1.0f, 1.0f}, 5, {1.0f, 1.0f, 1.0f, 1.0f}}};
    struct Case {
        const char* Name;
        ColorRGBA Color;
        int32_t Cell; // -1: no symbol
        float Strength;
    };
    const Case cases[] = {
        {"its own colour", {1.0f, 0.0f, 0.0f, 1.0f}, 3, 1.0f},
        {"alpha plays no part", {1.0f, 0.0f, 0.0f, 0.2f}, 3, 1.0f},
        {"within Near", {0.99f, 0.0f, 0.0f, 1.0f}, 3, 1.0f},
        {"halfway to Far", {1.0f, 0.06f, 0.0f, 1.0f}, 3, 0.5f},
        {"the other one nearer", {0.0f, 0.0f, 0.99f, 1.0f}, 5, 1.0f},
        {"at Far", {1.0f, 0.1f, 0.0f, 1.0f}, -1, 0.0f},
        {"between the two", {0.5f, 0.0f, 0.5f, 1.0f}, -1, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const ColorSymbols::Match match = symbols.Find(c.Color);
        if (c.Cell < 0) {
            EXPECT_EQ(match.Symbol, nullptr);
            continue;
        }
        ASSERT_NE(match.Symbol, nullptr);
        EXPECT_EQ(match.Symbol->Cell, c.Cell);
        EXPECT_NEAR(match.Strength, c.Strength, 1e-4f);
    }
    symbols.Symbols.clear();
    EXPECT_EQ(symbols.Find({1.0f, 0.0f, 0.0f, 1.0f}).Symbol, nullptr);
}

} // namespace
} // namespace tintrove

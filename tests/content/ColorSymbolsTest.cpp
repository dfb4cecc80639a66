// The colour symbols as the game sets them up: one shape of its own for every
// colour of the shipped names, in ink of the other tone, each drawn whole
// inside its cell of the sheet and unlike every other shape.
#include "content/GameLooks.h"
#include "content/SymbolSheet.h"
#include "core/ColorsDB.h"
#include "core/GameData.h"
#include "platform/assets/AssetFiles.h"
#include "platform/parts/ColorSymbols.h"
#include "platform/scene/Scene.h"
#include "platform/storage/MemorySettingsStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace tintrove {
namespace {

float Luma(ColorRGBA color) {
    return 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
}

// Which pixels of the shape's cell lie inside it.
std::vector<bool> Inside(const PixelImage& sheet, int32_t cell) {
    std::vector<bool> inside;
    const int32_t left = (cell % SymbolSheetColumns) * SymbolCellPixels;
    const int32_t top = (cell / SymbolSheetColumns) * SymbolCellPixels;
    for (int32_t y = 0; y < SymbolCellPixels; ++y) {
        for (int32_t x = 0; x < SymbolCellPixels; ++x) {
            inside.push_back(sheet.GetPixel(left + x, top + y).a > 127);
        }
    }
    return inside;
}

TEST(ColorSymbolsTest, EveryShippedColourHasItsOwnSymbolInInkOfTheOtherTone) {
    const GameData data = LoadGameData(std::string(TINTROVE_SOURCE_DIR) + "/data");
    MemorySettingsStore store;
    Scene scene{store};
    ColorSymbols* symbols = nullptr;
    scene.Build([&](Scene& s) {
        symbols = &AddColorSymbols(s.CreateNode("Camera"), data.ColorsDB.Text);
    });
    EXPECT_FALSE(symbols->Shown);
    const std::vector<ColorNameEntry> colors = LoadAllColorsFromText(data.ColorsDB.Text);
    ASSERT_EQ(symbols->Symbols.size(), colors.size());
    std::set<int32_t> cells;
    for (const ColorNameEntry& entry : colors) {
        SCOPED_TRACE(entry.ColorName);
        const ColorSymbols::Match match = symbols->Find(entry.ColorVal.ToColor());
        ASSERT_NE(match.Symbol, nullptr);
        EXPECT_FLOAT_EQ(match.Strength, 1.0f);
        cells.insert(match.Symbol->Cell);
        EXPECT_GT(std::abs(Luma(match.Symbol->Ink) - Luma(entry.ColorVal.ToColor())), 0.3f);
    }
    EXPECT_EQ(cells.size(), colors.size()) << "two colours share a symbol";
    EXPECT_FALSE(SymbolForColorName("Mauve"));
}

TEST(ColorSymbolsTest, EachShapeLiesWithinItsCellAndDiffersFromEveryOther) {
    const PixelImage& sheet = *SymbolSheet().Image;
    ASSERT_EQ(sheet.Width, SymbolSheetColumns * SymbolCellPixels);
    ASSERT_EQ(sheet.Height, SymbolSheetRows * SymbolCellPixels);
    std::vector<std::vector<bool>> shapes;
    for (int32_t cell = 0; cell < SymbolShapeCount; ++cell) {
        SCOPED_TRACE(cell);
        shapes.push_back(Inside(sheet, cell));
        const int32_t area =
            static_cast<int32_t>(std::count(shapes.back().begin(), shapes.back().end(), true));
        EXPECT_GT(area, SymbolCellPixels * SymbolCellPixels / 8) << "too small to read";
        // The cell's border stays clear of the shape and of the line round it,
        // so neighbours on the sheet never run into each other.
        const int32_t left = (cell % SymbolSheetColumns) * SymbolCellPixels;
        const int32_t top = (cell / SymbolSheetColumns) * SymbolCellPixels;
        for (int32_t i = 0; i < SymbolCellPixels; ++i) {
            for (const auto& [x, y] : {std::pair{i, 0}, std::pair{i, SymbolCellPixels - 1},
                                      std::pair{0, i}, std::pair{SymbolCellPixels - 1, i}}) {
                ASSERT_LT(sheet.GetPixel(left + x, top + y).a, 77) << "at " << x << "," << y;
            }
        }
    }
    // Any two shapes disagree on a good part of what either covers.
    for (size_t a = 0; a < shapes.size(); ++a) {
        for (size_t b = a + 1; b < shapes.size(); ++b) {
            int32_t both = 0;
            int32_t either = 0;
            for (size_t i = 0; i < shapes[a].size(); ++i) {
                both += shapes[a][i] && shapes[b][i] ? 1 : 0;
                either += shapes[a][i] || shapes[b][i] ? 1 : 0;
            }
            EXPECT_LT(static_cast<float>(both) / static_cast<float>(either), 0.75f)
                << "shapes " << a << " and " << b << " look alike";
        }
    }
}

} // namespace
} // namespace tintrove

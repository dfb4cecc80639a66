// A picture read at the board's resolution: fitted into the board, each cell
// the palette colour most of its pixels are nearest to, mostly transparent
// cells without colour, and no colour left on a single cell.
#include "picturegen/BoardPicture.h"

#include "palette/Palette.h"

#include <gtest/gtest.h>

#include <string>

namespace tintrove {
namespace {

constexpr int32_t Cell = 10;

// Art drawn from rows of letters, one cell of pixels each: a palette letter
// for a colour near it, '.' for transparent, '/' between rows.
PixelImage Art(const std::string& rows) {
    std::vector<std::string> lines(1);
    for (const char c : rows) {
        if (c == '/') {
            lines.emplace_back();
        } else {
            lines.back().push_back(c);
        }
    }
    PixelImage art(static_cast<int32_t>(lines[0].size()) * Cell,
                   static_cast<int32_t>(lines.size()) * Cell);
    for (size_t y = 0; y < lines.size(); ++y) {
        for (size_t x = 0; x < lines[y].size(); ++x) {
            const std::optional<PaletteColor> color = FindPaletteColor(lines[y][x]);
            // A little off the palette colour, as a picture's shading is.
            const Rgba32 pixel = color
                                     ? Rgba32(static_cast<uint8_t>((color->Packed >> 24) * 9 / 10),
                                              static_cast<uint8_t>(color->Packed >> 16),
                                              static_cast<uint8_t>(color->Packed >> 8), 255)
                                     : Rgba32{};
            for (int32_t py = 0; py < Cell; ++py) {
                for (int32_t px = 0; px < Cell; ++px) {
                    art.SetPixel(static_cast<int32_t>(x) * Cell + px,
                                 static_cast<int32_t>(y) * Cell + py, pixel);
                }
            }
        }
    }
    return art;
}

std::string Layout(const BoardPicture& board) {
    std::string text;
    for (size_t y = 0; y < board.EndLayout[0].size(); ++y) {
        text += y == 0 ? "" : "/";
        for (const std::vector<uint32_t>& column : board.EndLayout) {
            const std::optional<PaletteColor> color = FindPaletteColor(column[y]);
            text += color ? color->Letter : '.';
        }
    }
    return text;
}

TEST(BoardPictureTest, EachCellTakesThePaletteColourMostOfItsPixelsAreNearest) {
    struct Case {
        const char* Name;
        std::string Art;
        int32_t Columns;
        int32_t Rows;
        std::string Layout;
    };
    const Case cases[] = {
        {"one art cell per board cell", "RRBB/RRBB", 4, 2, "RRBB/RRBB"},
        {"four art cells per board cell, the most of them wins", "RRRB/RRBB/RRBB/RRBB", 2, 2,
         "RB/RB"},
        {"a transparent margin is cropped away", "..../.RR./.RR./....", 2, 2, "RR/RR"},
        {"a mostly transparent cell stays without colour", "RR../RR../RR.Y/RR..", 2, 2, "R./R."},
        {"wide art on a square board leaves the top and bottom rows empty", "YYYY/YYYY", 4, 4,
         "..../YYYY/YYYY/...."},
        {"a colour on one cell takes the next colour of its pixels", "RRBB/RRBR/RRRR/RRRR", 2, 2,
         "RR/RR"},
        {"a colour on one cell with nothing else to take is left out", "RRRR/RRRR/..BB/..B.", 2, 2,
         "RR/.."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const BoardPicture board = MakeBoardPicture(Art(c.Art), c.Columns, c.Rows, 8);
        EXPECT_EQ(board.Picture.Width, c.Columns * 8);
        EXPECT_EQ(board.Picture.Height, c.Rows * 8);
        EXPECT_EQ(Layout(board), c.Layout);
    }
}

TEST(BoardPictureTest, AnEmptyPictureGivesAnEmptyBoard) {
    const BoardPicture board = MakeBoardPicture(Art("../.."), 3, 2, 8);
    EXPECT_EQ(Layout(board), ".../...");
    EXPECT_EQ(board.Picture.Width, 24);
}

} // namespace
} // namespace tintrove

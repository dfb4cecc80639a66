// Draws a level picture from one emoji of the colour emoji font and prints the
// end layout it reads as: one line per board row, a palette letter per cell
// ('.' for none). For trying pictures and board sizes before they go into the
// level set's motifs.
//
//     picturegen CODEPOINT COLUMNSxROWS OUT.png     (CODEPOINT in hex, e.g. 1F34E)
#include "ToolArguments.h"
#include "palette/Palette.h"
#include "picturegen/BoardPicture.h"
#include "picturegen/EmojiFont.h"
#include "picturegen/LevelPicture.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace tintrove {
namespace {

int Run(int argc, char** argv) {
    const char* usage = "usage: picturegen CODEPOINT COLUMNSxROWS OUT.png";
    if (argc == 2 && tools::IsHelp(argv[1])) {
        std::printf("%s\n", usage);
        return 0;
    }
    if (argc != 4) {
        return tools::BadArguments("picturegen", "need a code point, a board size and a file",
                                   usage);
    }
    char* end = nullptr;
    const unsigned long codePoint = std::strtoul(argv[1], &end, 16);
    int columns = 0;
    int rows = 0;
    int read = 0;
    if (*end != '\0' || codePoint == 0 || codePoint > 0x10FFFF ||
        std::sscanf(argv[2], "%dx%d%n", &columns, &rows, &read) != 2 || argv[2][read] != '\0' ||
        columns < 1 || rows < 1 || columns > MaxPictureCells || rows > MaxPictureCells) {
        std::fprintf(stderr, "picturegen: need a hex code point and a board of 1x1 to %dx%d\n",
                     MaxPictureCells, MaxPictureCells);
        return 2;
    }
    std::string error;
    const std::optional<EmojiFont> font = EmojiFont::Open(EmojiFontPath, error);
    if (!font) {
        std::fprintf(stderr, "picturegen: %s\n", error.c_str());
        return 1;
    }
    const std::optional<PixelImage> art = font->Render(static_cast<char32_t>(codePoint), error);
    if (!art) {
        std::fprintf(stderr, "picturegen: %s\n", error.c_str());
        return 1;
    }
    const BoardPicture board =
        MakeBoardPicture(*art, columns, rows, PicturePixelsPerCell(columns, rows));
    for (int y = 0; y < rows; ++y) {
        std::string line;
        for (int x = 0; x < columns; ++x) {
            const uint32_t packed = board.EndLayout[static_cast<size_t>(x)][static_cast<size_t>(y)];
            const std::optional<PaletteColor> color = FindPaletteColor(packed);
            line += color ? color->Letter : '.';
        }
        std::printf("%s\n", line.c_str());
    }
    if (!SaveLevelPicture(argv[3], board.Picture, error)) {
        std::fprintf(stderr, "picturegen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

} // namespace
} // namespace tintrove

int main(int argc, char** argv) {
    return tintrove::Run(argc, argv);
}

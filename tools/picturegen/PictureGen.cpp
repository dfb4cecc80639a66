// Draws a level's target picture from its end layout: 100 pixels per cell,
// each cell of the picture a rounded, shaded block in its colour with a darker
// outline, cells without a colour left transparent. Row 0 of the board is the
// top of the picture.
//
//     picturegen LEVEL_FILE OUT.png
#include "core/LevelText.h"
#include "picturegen/BlockPicture.h"
#include "platform/image/PngFile.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace tintrove {
namespace {

int Run(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: picturegen LEVEL_FILE OUT.png\n");
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "%s: cannot read\n", argv[1]);
        return 2;
    }
    std::ostringstream text;
    text << file.rdbuf();
    const LevelParseResult parsed = ParseLevelText(text.str());
    if (!parsed.IsOk()) {
        std::fprintf(stderr, "%s: malformed level text: %s (token %llu)\n", argv[1],
                     parsed.GetError().What.c_str(),
                     static_cast<unsigned long long>(parsed.GetError().TokenPos));
        return 2;
    }
    const LevelMetadata& level = parsed.GetMetadata();
    if (level.GridXSize <= 0 || level.GridYSize <= 0 || level.GridXSize > 64 ||
        level.GridYSize > 64) {
        std::fprintf(stderr, "%s: board of %d x %d cells has no picture size\n", argv[1],
                     level.GridXSize, level.GridYSize);
        return 2;
    }
    const PixelImage image = DrawEndLayout(level);
    std::string error;
    if (!SavePng(argv[2], image, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}

} // namespace
} // namespace tintrove

int main(int argc, char** argv) {
    return tintrove::Run(argc, argv);
}

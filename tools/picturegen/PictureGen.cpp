// Draws a level's target picture from its end layout: 100 pixels per cell,
// each cell of the picture a rounded, shaded block in its colour with a darker
// outline, cells without a colour left transparent. Row 0 of the board is the
// top of the picture.
//
//     picturegen LEVEL_FILE OUT.png
#include "ToolArguments.h"
#include "core/LevelText.h"
#include "picturegen/BlockPicture.h"
#include "platform/assets/AssetFiles.h"
#include "platform/image/PngFile.h"

#include <cstdio>
#include <optional>
#include <string>

namespace tintrove {
namespace {

int Run(int argc, char** argv) {
    const char* usage = "usage: picturegen LEVEL_FILE OUT.png";
    if (argc == 2 && tools::IsHelp(argv[1])) {
        std::printf("%s\n", usage);
        return 0;
    }
    if (argc != 3) {
        return tools::BadArguments("picturegen", "expected a level file and a PNG to write", usage);
    }
    std::string readError;
    const std::optional<std::string> text =
        ReadTextFile(argv[1], readError, LevelLimits::MaxLevelTextBytes);
    if (!text) {
        std::fprintf(stderr, "picturegen: %s: cannot read: %s\n", argv[1], readError.c_str());
        return 2;
    }
    const LevelParseResult parsed = ParseLevelText(*text);
    if (!parsed.IsOk()) {
        std::fprintf(stderr, "picturegen: %s: %s\n", argv[1],
                     DescribeLevelParseError(parsed.GetError()).c_str());
        return 2;
    }
    const LevelMetadata& level = parsed.GetMetadata();
    if (level.GridXSize <= 0 || level.GridYSize <= 0) {
        std::fprintf(stderr, "picturegen: %s: no picture: a board of %d x %d cells\n", argv[1],
                     level.GridXSize, level.GridYSize);
        return 2;
    }
    const PixelImage image = DrawEndLayout(level);
    std::string error;
    if (!SavePng(argv[2], image, error)) {
        std::fprintf(stderr, "picturegen: %s: cannot write: %s\n", argv[2], error.c_str());
        return 1;
    }
    return 0;
}

} // namespace
} // namespace tintrove

int main(int argc, char** argv) {
    return tintrove::Run(argc, argv);
}

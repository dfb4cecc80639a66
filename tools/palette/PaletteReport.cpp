// Reports how far apart the colours of the level set look: first the shipped
// palette's closest pair under each vision, then for every level of a
// catalogue, in play order, the closest pair of its own colours (start, end
// and rules) under normal vision, protanopia, deuteranopia and tritanopia,
// with "!" where the pair is closer than the rule allows. `--swatches` draws the palette as each
// vision sees it, one row per vision.
//
//     palettereport [CATALOGUE] [--swatches OUT.png]
#include "ToolArguments.h"
#include "core/ColorsDB.h"
#include "core/LevelCatalogueFile.h"
#include "core/LevelPlayOrder.h"
#include "core/LevelText.h"
#include "core/Types.h"
#include "palette/LevelColors.h"
#include "palette/Palette.h"
#include "platform/assets/AssetFiles.h"
#include "platform/image/PngFile.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace tintrove {
namespace {

// Parses the command line, prints a header and a row for the palette, then one row per level, and
// draws the swatches last if asked. Each cell of the table takes the same path: ClosestColorPair
// picks a pair from a list of packed colours and Describe turns it into text, or "-" when there is
// no pair. Run counts failing levels as it goes and folds that count and the catalogue's load
// errors into the exit status.
std::string Describe(const std::optional<ColorPair>& pair, Vision vision) {
    if (!pair) {
        return "-";
    }
    // A colour outside the palette has no name to print, so its hex code stands in.
    const auto name = [](uint32_t packed) {
        const std::optional<PaletteColor> color = FindPaletteColor(packed);
        return color ? std::string(color->Name) : ColorHexCode(Types::ConvertUIntToColor32(packed));
    };
    char text[96];
    // The mark is decided on the unrounded difference: with a limit of 20, a pair at 19.96 prints
    // as "20.0!".
    std::snprintf(text, sizeof(text), "%5.1f%s %s/%s", pair->Difference,
                  pair->Difference < MinColorDifference(vision) ? "!" : " ",
                  name(pair->First).c_str(), name(pair->Second).c_str());
    return text;
}

bool DrawSwatches(const std::string& path, std::string& error) {
    constexpr int32_t Size = 48;
    PixelImage image(Size * static_cast<int32_t>(ShippedPalette.size()),
                     Size * static_cast<int32_t>(AllVisions.size()));
    for (size_t v = 0; v < AllVisions.size(); ++v) {
        for (size_t c = 0; c < ShippedPalette.size(); ++c) {
            const Rgba32 seen = SimulateVision(
                Types::ConvertUIntToColor32(ShippedPalette[c].Packed), AllVisions[v]);
            // Pixels 1 to 46 of the 48 are filled, which leaves two untouched pixels between
            // neighbours. Column 2 of row 1 covers x 97 to 142 and y 49 to 94.
            for (int32_t y = 1; y < Size - 1; ++y) {
                for (int32_t x = 1; x < Size - 1; ++x) {
                    image.SetPixel(static_cast<int32_t>(c) * Size + x,
                                   static_cast<int32_t>(v) * Size + y, seen);
                }
            }
        }
    }
    return SavePng(path, image, error);
}

// Returns 0 for help or when nothing failed, 1 for load errors, failing levels or swatches that
// could not be saved, and 2 when no catalogue is named and no data folder is found.
int Run(int argc, char** argv) {
    std::string catalogueFile;
    std::string swatches;
    const char* usage = "usage: palettereport [CATALOGUE] [--swatches OUT.png]";
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (tools::IsHelp(word)) {
            std::printf("%s\n", usage);
            return 0;
        }
        if (word == "--swatches") {
            if (i + 1 >= argc) {
                return tools::BadArguments("palettereport", "--swatches needs a file", usage);
            }
            // The next word is the file name even if it starts with '-'; stepping i keeps it from
            // being read again as the catalogue.
            swatches = argv[++i];
        } else if (word.starts_with("-")) {
            return tools::BadArguments("palettereport", "unknown option " + word, usage);
        } else if (!catalogueFile.empty()) {
            return tools::BadArguments("palettereport", "more than one catalogue", usage);
        } else {
            catalogueFile = word;
        }
    }
    if (catalogueFile.empty()) {
        const std::string data = FindDataFolder();
        if (data.empty()) {
            std::fprintf(stderr, "palettereport: no data folder found; name a catalogue file\n");
            return 2;
        }
        catalogueFile = JoinPath(data, "Levels/Catalogue.txt");
    }

    std::vector<uint32_t> palette;
    for (const PaletteColor& color : ShippedPalette) {
        palette.push_back(color.Packed);
    }
    // Header, palette and level rows share the widths 16 and 26, so change them together. Describe
    // spends 7 of the 26 on the number and mark, leaving 19 for both names and the slash; longer
    // text shifts the columns and is not cut here.
    std::printf("%-16s", "");
    for (const Vision vision : AllVisions) {
        std::printf("  %-26s", std::string(VisionName(vision)).c_str());
    }
    std::printf("\n%-16s", "palette");
    for (const Vision vision : AllVisions) {
        std::printf("  %-26s", Describe(ClosestColorPair(palette, vision), vision).c_str());
    }
    std::printf("\n");

    const std::filesystem::path path(catalogueFile);
    // The loader takes folder and file name apart: "Levels/Catalogue.txt" becomes "Levels" and
    // "Catalogue.txt", and a bare file name gets "." as its folder.
    const LevelCatalogue catalogue = LoadLevelCatalogue(
        path.has_parent_path() ? path.parent_path().string() : ".", path.filename().string());
    // Load errors do not stop the report; whatever did load is still listed, and the exit status
    // becomes 1.
    for (const std::string& error : catalogue.Errors) {
        std::fprintf(stderr, "palettereport: %s\n", error.c_str());
    }
    // PlayOrderSlots sees only these sizes, and its slots index back into catalogue.Groups, so the
    // sizes must keep the order of the groups.
    std::vector<size_t> groupSizes;
    for (const LevelFilesPerStep& group : catalogue.Groups) {
        groupSizes.push_back(group.LevelMetas.size());
    }
    int clashing = 0;
    for (const PlaySlot& slot : PlayOrderSlots(groupSizes)) {
        const LevelFiles& files = catalogue.Groups[slot.Group].LevelMetas[slot.Index];
        const LevelParseResult parsed = ParseLevelText(files.LevelText.Text);
        // Without parsed metadata there are no colours to measure; the level still counts as
        // failing, so the run ends with 1.
        if (!parsed.IsOk()) {
            std::printf("%-16s  malformed level text\n", files.LevelText.Name.c_str());
            ++clashing;
            continue;
        }
        const std::vector<uint32_t> colors = LevelColors(parsed.GetMetadata());
        std::printf("%-16s", files.LevelText.Name.c_str());
        for (const Vision vision : AllVisions) {
            std::printf("  %-26s", Describe(ClosestColorPair(colors, vision), vision).c_str());
        }
        std::printf("\n");
        // A level adds one at most, however many visions it clashes under.
        clashing += FindColorClashes(parsed.GetMetadata()).empty() ? 0 : 1;
    }
    std::printf("%zu levels, %d with colours closer than the rule allows\n", catalogue.LevelCount(),
                clashing);

    std::string error;
    // Comes after the table, so a failed save loses none of the report.
    if (!swatches.empty() && !DrawSwatches(swatches, error)) {
        std::fprintf(stderr, "palettereport: %s\n", error.c_str());
        return 1;
    }
    // Only levels decide this: a "!" in the palette row leaves the status alone.
    return catalogue.Errors.empty() && clashing == 0 ? 0 : 1;
}

} // namespace
} // namespace tintrove

int main(int argc, char** argv) {
    return tintrove::Run(argc, argv);
}

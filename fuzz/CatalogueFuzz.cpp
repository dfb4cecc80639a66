// The level catalogue text: every entry it keeps names paths inside the
// levels folder, in line order; every other line is reported.
#include "FuzzCheck.h"
#include "core/LevelCatalogueFile.h"
#include "platform/assets/AssetFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tintrove;
    const CatalogueText parsed = ParseCatalogueText(fuzz::AsText(data, size), "Catalogue.txt");
    int lastLine = 0;
    for (const CatalogueLine& line : parsed.Lines) {
        fuzz::Check(line.LineNumber > lastLine, "entries in line order");
        lastLine = line.LineNumber;
        if (!line.OpensGroup) {
            fuzz::Check(IsSafeRelativePath(line.TextPath) && IsSafeRelativePath(line.PicturePath),
                        "paths stay inside the levels folder");
        }
    }
    for (const std::string& error : parsed.Errors) {
        fuzz::Check(error.starts_with("Catalogue.txt:"), "an error names its line");
    }
    return 0;
}

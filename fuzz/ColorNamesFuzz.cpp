// The colour names text: the entries read, written back as value and name
// pairs joined by underscores, read again to the very same entries.
#include "FuzzCheck.h"
#include "core/ColorsDB.h"
#include "core/Types.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tintrove;
    const std::vector<ColorNameEntry> entries = LoadAllColorsFromText(fuzz::AsText(data, size));
    std::string written;
    for (const ColorNameEntry& entry : entries) {
        fuzz::Check(entry.ColorName.find('_') == std::string::npos, "names hold no underscore");
        written += std::to_string(Types::ConvertColor32ToUInt(entry.ColorVal)) + "_" +
                   entry.ColorName + "_";
        fuzz::Check(ColorHexCode(entry.ColorVal).size() == 6, "six hexadecimal digits");
    }
    fuzz::Check(LoadAllColorsFromText(written) == entries, "the same entries");
    return 0;
}

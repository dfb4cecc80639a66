// Reading the colour names text; see ColorsDB.h.
#include "core/ColorsDB.h"

#include "core/DecimalText.h"
#include "core/Types.h"

#include <cstdint>
#include <optional>

namespace tintrove {

std::vector<ColorNameEntry> LoadAllColorsFromText(std::string_view content) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        const size_t cut = content.find('_', start);
        if (cut == std::string_view::npos) {
            // What follows the last underscore is a piece too, so an empty text gives one empty
            // piece and no entries.
            pieces.push_back(content.substr(start));
            break;
        }
        pieces.push_back(content.substr(start, cut - start));
        start = cut + 1;
    }

    std::vector<ColorNameEntry> entries;
    // Steps by whole pairs even when one is skipped, so a bad value does not shift the ones after
    // it. An underscore inside a name would, since it makes an extra piece.
    for (size_t k = 0; k + 1 < pieces.size(); k += 2) {
        const std::optional<uint32_t> packed = DecimalText::ParseUInt32(pieces[k]);
        if (!packed) {
            continue;
        }
        entries.emplace_back(Types::ConvertUIntToColor32(*packed), std::string(pieces[k + 1]));
    }
    return entries;
}

std::string ColorHexCode(Rgba32 color) {
    constexpr std::string_view Digits = "0123456789ABCDEF";
    std::string code;
    code.reserve(6);
    // The high four bits come first, so 128 (0x80) gives "80".
    for (const uint8_t channel : {color.r, color.g, color.b}) {
        code += Digits[channel >> 4];
        code += Digits[channel & 0x0F];
    }
    return code;
}

} // namespace tintrove

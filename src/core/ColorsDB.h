// The colour names text: packed colour values and their names, all joined by
// underscores ("4278190335_Red_65535_Blue"), read for the mixing-rules popup.
// A colour without a name is shown by its hexadecimal code.
#pragma once

#include "platform/math/Color.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tintrove {

struct ColorNameEntry {
    Rgba32 ColorVal;
    std::string ColorName;

    ColorNameEntry(Rgba32 colorVal, std::string colorName)
        : ColorVal(colorVal), ColorName(std::move(colorName)) {}

    friend bool operator==(const ColorNameEntry&, const ColorNameEntry&) = default;
};

// The text is cut at every underscore (empty pieces count) and read in pairs
// of value and name; an odd last piece is ignored. A value is an unsigned
// 32-bit decimal with optional surrounding white space and sign; a pair whose
// value does not read (a word, "-5", above 4294967295) is skipped, while "-0"
// reads as 0. Names are kept verbatim, spaces and line breaks included.
// Entries come in text order; a colour listed twice gives two entries.
std::vector<ColorNameEntry> LoadAllColorsFromText(std::string_view content);

// Red, green and blue as six uppercase hexadecimal digits, red first, without
// alpha: (255, 128, 0, any) gives "FF8000".
std::string ColorHexCode(Rgba32 color);

} // namespace tintrove

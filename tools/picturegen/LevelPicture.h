// How the shipped level pictures are made: from which font, at what size and
// how they are stored.
#pragma once

#include "platform/image/PixelImage.h"

#include <string>

namespace tintrove {

// The board's longer side takes 224 pixels, almost twice the emoji's own 136:
// all the detail the art holds, with edges smooth enough for the phone to
// magnify. Reduced to 24 colours as an indexed PNG, a picture is about 4 KB.
inline constexpr int32_t PictureLongerSide = 224;
inline constexpr int PictureColors = 24;
inline constexpr int32_t MaxPictureCells = 16;

constexpr int32_t PicturePixelsPerCell(int32_t columns, int32_t rows) {
    return PictureLongerSide / (columns > rows ? columns : rows);
}

// Noto Color Emoji, where the build found it (tools/CMakeLists.txt).
inline constexpr const char* EmojiFontPath = TINTROVE_EMOJI_FONT;

// The picture reduced to PictureColors colours and written as an indexed PNG.
bool SaveLevelPicture(const std::string& path, const PixelImage& picture, std::string& error);

} // namespace tintrove

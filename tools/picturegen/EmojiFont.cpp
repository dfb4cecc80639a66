/*
 * Opens a colour bitmap font through FreeType and copies single glyphs out of it as images with
 * straight alpha. The library and the face are held together in one Handles object, which Open
 * fills step by step and then hands to the font. Failures return nullopt with a message in
 * `error`.
 */
#include "picturegen/EmojiFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>

namespace tintrove {

struct EmojiFont::Handles {
    FT_Library Library = nullptr;
    FT_Face Face = nullptr;
    // The face belongs to the library, so it is released first. The null checks let Open return
    // early with only part of the handles created.
    ~Handles() {
        if (Face != nullptr) {
            FT_Done_Face(Face);
        }
        if (Library != nullptr) {
            FT_Done_FreeType(Library);
        }
    }
};

EmojiFont::EmojiFont(std::unique_ptr<Handles> handles) : Font(std::move(handles)) {}
// Defaulted here, after Handles is defined, because a unique_ptr cannot destroy a type that is
// only declared.
EmojiFont::EmojiFont(EmojiFont&&) noexcept = default;
EmojiFont& EmojiFont::operator=(EmojiFont&&) noexcept = default;
EmojiFont::~EmojiFont() = default;

std::optional<EmojiFont> EmojiFont::Open(const std::string& path, std::string& error) {
    auto handles = std::make_unique<Handles>();
    if (FT_Init_FreeType(&handles->Library) != 0) {
        error = "FreeType does not start";
        return std::nullopt;
    }
    if (FT_New_Face(handles->Library, path.c_str(), 0, &handles->Face) != 0) {
        error = path + ": cannot open the font";
        return std::nullopt;
    }
    // A bitmap colour font has fixed sizes only; the first is its full size.
    if (!FT_HAS_COLOR(handles->Face) || handles->Face->num_fixed_sizes < 1 ||
        FT_Select_Size(handles->Face, 0) != 0) {
        error = path + ": not a colour bitmap font";
        return std::nullopt;
    }
    return EmojiFont(std::move(handles));
}

std::optional<PixelImage> EmojiFont::Render(char32_t codePoint, std::string& error) const {
    const FT_UInt glyph = FT_Get_Char_Index(Font->Face, codePoint);
    char name[16];
    std::snprintf(name, sizeof(name), "U+%04X", static_cast<unsigned>(codePoint));
    // FreeType returns glyph index 0 for a character the font does not map.
    if (glyph == 0) {
        error = std::string("no emoji for ") + name;
        return std::nullopt;
    }
    if (FT_Load_Glyph(Font->Face, glyph, FT_LOAD_COLOR) != 0 ||
        FT_Render_Glyph(Font->Face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        error = std::string("cannot draw ") + name;
        return std::nullopt;
    }
    // This bitmap lives in the face's glyph slot and the next load replaces it, so the pixels are
    // copied out before returning.
    const FT_Bitmap& bitmap = Font->Face->glyph->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_BGRA || bitmap.width == 0 || bitmap.rows == 0) {
        error = std::string(name) + " has no colour image";
        return std::nullopt;
    }
    PixelImage image(static_cast<int32_t>(bitmap.width), static_cast<int32_t>(bitmap.rows));
    for (unsigned y = 0; y < bitmap.rows; ++y) {
        // Rows are `pitch` bytes apart, which may differ from 4 * width.
        const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
        for (unsigned x = 0; x < bitmap.width; ++x) {
            const unsigned char* bgra = row + 4 * x;
            const int alpha = bgra[3];
            // FreeType's BGRA colour is premultiplied; this divides alpha out again with rounding.
            // A channel of 64 at alpha 128 becomes (16320 + 64) / 128 = 128. The limit of 255
            // covers a channel larger than its alpha.
            const auto straight = [alpha](unsigned char premultiplied) {
                return alpha == 0 ? uint8_t{0}
                                  : static_cast<uint8_t>(
                                        std::min(255, (premultiplied * 255 + alpha / 2) / alpha));
            };
            image.SetPixel(static_cast<int32_t>(x), static_cast<int32_t>(y),
                           {straight(bgra[2]), straight(bgra[1]), straight(bgra[0]),
                            static_cast<uint8_t>(alpha)});
        }
    }
    return image;
}

} // namespace tintrove

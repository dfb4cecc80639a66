// The colour emoji font the level pictures are drawn from, read with FreeType:
// one emoji (a single code point) as an RGBA image at the font's own size.
#pragma once

#include "platform/image/PixelImage.h"

#include <memory>
#include <optional>
#include <string>

namespace tintrove {

class EmojiFont {
public:
    // Nullopt with `error` set when the font cannot be opened or has no colour glyphs.
    static std::optional<EmojiFont> Open(const std::string& path, std::string& error);

    EmojiFont(EmojiFont&&) noexcept;
    EmojiFont& operator=(EmojiFont&&) noexcept;
    ~EmojiFont();

    // Straight (not premultiplied) alpha; nullopt with `error` set when the font
    // has no glyph for the code point.
    std::optional<PixelImage> Render(char32_t codePoint, std::string& error) const;

private:
    struct Handles;
    explicit EmojiFont(std::unique_ptr<Handles> handles);
    std::unique_ptr<Handles> Font;
};

} // namespace tintrove

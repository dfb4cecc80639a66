// The UI's font: a TrueType file baked once into a coverage atlas with
// stb_truetype (printable ASCII and Latin-1), and text laid out in lines of
// glyph quads at any size. The bake needs no GL, so it can be made on any
// thread while the window opens; the atlas uploads it.
#pragma once

#include "platform/math/Vec.h"
#include "render/GlApi.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tintrove {

struct GlyphQuad {
    Vec2 Min; // lower left, in text units from the pen's start on the baseline
    Vec2 Max;
    Vec2 UvMin; // texture coordinates of Min and Max
    Vec2 UvMax;
};

// A font file baked into the atlas's coverage and every glyph's place in it.
struct FontBake {
    static constexpr float BakeSize = 64.0f;
    static constexpr int AtlasSize = 2048;

    struct Glyph {
        uint16_t X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
        float OffsetX0 = 0, OffsetY0 = 0, Advance = 0, OffsetX1 = 0, OffsetY1 = 0;
    };
    std::vector<unsigned char> Pixels; // AtlasSize x AtlasSize
    std::vector<Glyph> Ascii;          // 32..126
    std::vector<Glyph> Latin1;         // 160..255
    float Ascent = 0.0f;
    float LineHeight = 0.0f;
    // Empty when baked; else the file and what is wrong with it.
    std::string Error;
};

// Reads and bakes the font file at `path`.
FontBake BakeFont(const std::string& path);

class FontAtlas {
public:
    static constexpr float BakeSize = FontBake::BakeSize;
    static constexpr int AtlasSize = FontBake::AtlasSize;

    FontAtlas() = default;
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;
    ~FontAtlas();

    // Uploads the baked atlas; false with the bake's error when it failed.
    bool Load(FontBake bake, std::string& error);
    // Reads and bakes the font and uploads the atlas; false with `error` naming
    // the file and what is wrong with it.
    bool Load(const std::string& path, std::string& error) { return Load(BakeFont(path), error); }
    GLuint GetTexture() const { return Texture; }

    // Height of a line and the baseline's depth below its top, at `size`.
    float GetLineHeight(float size) const { return LineHeight * size / BakeSize; }
    float GetAscent(float size) const { return Ascent * size / BakeSize; }
    // Width of one line of text at `size`.
    float Measure(std::string_view text, float size) const;
    // The text broken at spaces (and at line breaks) into lines no wider than
    // `maxWidth`, as even in width as that number of lines allows; a single
    // word longer than that keeps its own line.
    std::vector<std::string> Wrap(std::string_view text, float size, float maxWidth) const;
    // The quads of one line at `size`, the pen starting at x = 0 on the baseline.
    std::vector<GlyphQuad> LayOutLine(std::string_view text, float size) const;

private:
    using Glyph = FontBake::Glyph;
    const Glyph* Find(char32_t codepoint) const;
    std::vector<std::string> WrapGreedily(std::string_view paragraph, float size,
                                          float maxWidth) const;

    std::vector<Glyph> Ascii;  // 32..126
    std::vector<Glyph> Latin1; // 160..255
    float Ascent = 0.0f;
    float LineHeight = 0.0f;
    GLuint Texture = 0;
};

// The code points of UTF-8 text; a malformed byte reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

} // namespace tintrove

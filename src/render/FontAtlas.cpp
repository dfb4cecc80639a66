/*
 * Turns a TrueType file into a one-channel glyph atlas and uses the glyph metrics to measure, wrap
 * and place text. BakeFont does the processor work and reports failure inside its result; Load
 * takes that result over and uploads it, so only Load needs a current GL context. Measuring and
 * layout both decode UTF-8 and look up glyphs through Find, which keeps widths and quads in
 * agreement. Metrics stay in pixels at BakeSize and are scaled to the requested size on use.
 */
#include "render/FontAtlas.h"

#include "platform/assets/AssetFiles.h"

#include <algorithm>
#include <stb_rect_pack.h>
#include <stb_truetype.h>
#include <utility>

namespace tintrove {

// The lead byte gives the number of continuation bytes, each adding six bits: 0xC3 0xA9 gives
// (0x03 << 6) | 0x29 = 0xE9.
std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t code = 0;
        if (byte < 0x80) {
            code = byte;
        } else if ((byte & 0xE0) == 0xC0) {
            extra = 1;
            code = byte & 0x1F;
        } else if ((byte & 0xF0) == 0xE0) {
            extra = 2;
            code = byte & 0x0F;
        } else if ((byte & 0xF8) == 0xF0) {
            extra = 3;
            code = byte & 0x07;
        } else {
            // A continuation byte with no lead, or a byte of 0xF8 and above, cannot start a
            // character.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The sequence's last byte must lie inside the text, so one cut off at the end is
        // malformed and nothing is read past it.
        bool ok = i + static_cast<size_t>(extra) < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            ok = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only the lead byte is skipped, so what follows is decoded afresh: 0xC3 then "A"
            // gives U+FFFD and "A".
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

FontAtlas::~FontAtlas() {
    if (Texture != 0) {
        glDeleteTextures(1, &Texture);
    }
}

FontBake BakeFont(const std::string& path) {
    FontBake bake;
    std::string readError;
    const std::optional<std::string> file = ReadTextFile(path, readError);
    if (!file) {
        bake.Error = "font " + path + " cannot be read: " + readError +
                     " (install fonts-dejavu-core and rebuild)";
        return bake;
    }
    // stb_truetype keeps pointing into these bytes, so `file` must live until the metrics are read
    // below.
    const auto* data = reinterpret_cast<const unsigned char*>(file->data());
    stbtt_fontinfo info;
    if (stbtt_GetFontOffsetForIndex(data, 0) < 0 || stbtt_InitFont(&info, data, 0) == 0) {
        bake.Error = "font " + path + " is not a TrueType font";
        return bake;
    }
    constexpr int AtlasSize = FontBake::AtlasSize;
    constexpr float BakeSize = FontBake::BakeSize;
    bake.Pixels.resize(static_cast<size_t>(AtlasSize) * AtlasSize);
    stbtt_pack_context pack;
    // The stride of 0 means tightly packed rows; the padding of 1 keeps linear filtering from
    // picking up a neighbouring glyph.
    if (stbtt_PackBegin(&pack, bake.Pixels.data(), AtlasSize, AtlasSize, 0, 1, nullptr) == 0) {
        bake.Error = "font atlas cannot be made";
        return bake;
    }
    // Must come before the ranges are packed. Glyphs take twice the texels each way, while their
    // offsets and advances stay in BakeSize pixels.
    stbtt_PackSetOversampling(&pack, 2, 2);
    std::vector<stbtt_packedchar> ascii(95);
    std::vector<stbtt_packedchar> latin(96);
    const bool packed = stbtt_PackFontRange(&pack, data, 0, BakeSize, 32, 95, ascii.data()) != 0 &&
                        stbtt_PackFontRange(&pack, data, 0, BakeSize, 160, 96, latin.data()) != 0;
    // Ends the packing before the result is checked, so its working memory is freed on failure
    // too.
    stbtt_PackEnd(&pack);
    if (!packed) {
        bake.Error = "font " + path + " does not fit its atlas";
        return bake;
    }
    auto convert = [](const std::vector<stbtt_packedchar>& from, std::vector<FontBake::Glyph>& to) {
        to.clear();
        for (const stbtt_packedchar& c : from) {
            // Filled by position, so this order has to follow the declaration of FontBake::Glyph.
            to.push_back({c.x0, c.y0, c.x1, c.y1, c.xoff, c.yoff, c.xadvance, c.xoff2, c.yoff2});
        }
    };
    convert(ascii, bake.Ascii);
    convert(latin, bake.Latin1);
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    const float scale = stbtt_ScaleForPixelHeight(&info, BakeSize);
    bake.Ascent = static_cast<float>(ascent) * scale;
    // The descent is negative in stb_truetype, so subtracting it adds the depth below the
    // baseline; with no line gap the result is BakeSize.
    bake.LineHeight = static_cast<float>(ascent - descent + lineGap) * scale;
    return bake;
}

bool FontAtlas::Load(FontBake bake, std::string& error) {
    if (!bake.Error.empty()) {
        error = std::move(bake.Error);
        return false;
    }
    Ascii = std::move(bake.Ascii);
    Latin1 = std::move(bake.Latin1);
    Ascent = bake.Ascent;
    LineHeight = bake.LineHeight;
    glGenTextures(1, &Texture);
    glBindTexture(GL_TEXTURE_2D, Texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, AtlasSize, AtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 bake.Pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

// "é" (233) is Latin1[73]. A character outside both ranges shows as "?", and null is returned only
// while no glyphs are loaded.
const FontAtlas::Glyph* FontAtlas::Find(char32_t codepoint) const {
    if (codepoint >= 32 && codepoint < 32 + Ascii.size()) {
        return &Ascii[codepoint - 32];
    }
    if (codepoint >= 160 && codepoint < 160 + Latin1.size()) {
        return &Latin1[codepoint - 160];
    }
    return Ascii.size() > '?' - 32 ? &Ascii['?' - 32] : nullptr;
}

float FontAtlas::Measure(std::string_view text, float size) const {
    float width = 0.0f;
    for (const char32_t c : DecodeUtf8(text)) {
        if (const Glyph* glyph = Find(c)) {
            width += glyph->Advance;
        }
    }
    // Advances are summed at bake size and scaled once: a sum of 128 at size 32 gives 64.
    return width * size / BakeSize;
}

// Adds words to a line until the next would make it too wide. There is always at least one line,
// an empty one for an empty paragraph.
std::vector<std::string> FontAtlas::WrapGreedily(std::string_view paragraph, float size,
                                                 float maxWidth) const {
    std::vector<std::string> lines;
    std::string line;
    size_t at = 0;
    while (at <= paragraph.size()) {
        const size_t space = std::min(paragraph.find(' ', at), paragraph.size());
        const std::string_view word = paragraph.substr(at, space - at);
        const std::string candidate =
            line.empty() ? std::string(word) : line + " " + std::string(word);
        // A word on an empty line is taken whatever its width, so an overlong word cannot stall
        // the loop.
        if (!line.empty() && Measure(candidate, size) > maxWidth) {
            lines.push_back(line);
            line = std::string(word);
        } else {
            line = candidate;
        }
        at = space + 1;
    }
    lines.push_back(line);
    return lines;
}

std::vector<std::string> FontAtlas::Wrap(std::string_view text, float size, float maxWidth) const {
    std::vector<std::string> lines;
    size_t start = 0;
    // Including the end position gives empty text, or text after a final line break, an empty line
    // of its own.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view paragraph = text.substr(start, end - start);
        std::vector<std::string> wrapped = WrapGreedily(paragraph, size, maxWidth);
        // The narrowest width that still needs no more lines evens them out,
        // so no line is left with a lone word.
        if (wrapped.size() > 1) {
            float low = 0.0f;
            float high = maxWidth;
            // Bisection: `high` always gives no more lines than the first wrap. Fourteen halvings
            // narrow a width of 1000 to about 0.06.
            for (int step = 0; step < 14; ++step) {
                const float middle = (low + high) * 0.5f;
                if (WrapGreedily(paragraph, size, middle).size() > wrapped.size()) {
                    low = middle;
                } else {
                    high = middle;
                }
            }
            // Wrapped again at `high`, because the last width tried may have needed too many
            // lines.
            wrapped = WrapGreedily(paragraph, size, high);
        }
        lines.insert(lines.end(), wrapped.begin(), wrapped.end());
        start = end + 1;
    }
    return lines;
}

std::vector<GlyphQuad> FontAtlas::LayOutLine(std::string_view text, float size) const {
    std::vector<GlyphQuad> quads;
    const float scale = size / BakeSize;
    const float texel = 1.0f / static_cast<float>(AtlasSize);
    float pen = 0.0f;
    for (const char32_t c : DecodeUtf8(text)) {
        const Glyph* glyph = Find(c);
        if (glyph == nullptr) {
            continue;
        }
        // A glyph with no width in the atlas adds no quad but still moves the pen.
        if (glyph->X1 > glyph->X0) {
            // The atlas's y grows downwards; text units grow upwards.
            quads.push_back({{(pen + glyph->OffsetX0) * scale, -glyph->OffsetY1 * scale},
                             {(pen + glyph->OffsetX1) * scale, -glyph->OffsetY0 * scale},
                             {glyph->X0 * texel, glyph->Y1 * texel},
                             {glyph->X1 * texel, glyph->Y0 * texel}});
        }
        pen += glyph->Advance;
    }
    return quads;
}

} // namespace tintrove

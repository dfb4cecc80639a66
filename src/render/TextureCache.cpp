/*
 * Turns sprites into GL textures and the coordinates to sample them with, uploading pixels only
 * when needed. Get sends a sprite with a PixelTexture to FollowTexture, which uploads again as the
 * revision or size changes, and one with a PixelImage to FindImage, which uploads once. Both keep
 * their entries in one map keyed by the source's address and stamp them with the current frame.
 * NextFrame, called once a frame, advances that count and deletes textures left unused for long.
 * Every upload and deletion needs the GL context current.
 */
#include "render/TextureCache.h"

#include "render/MipLevels.h"

#include <cstring>

namespace tintrove {

namespace {

constexpr uint64_t KeepFrames = 300;
constexpr int32_t MaxSide = 8192;

// The byte count has to match exactly, because glTexImage2D reads width * height * 4 bytes
// whatever the buffer holds: a 64 x 32 image needs 8192.
bool IsUsable(const PixelImage& image) {
    return !image.IsEmpty() && image.Width <= MaxSide && image.Height <= MaxSide &&
           image.Pixels.size() ==
               static_cast<size_t>(image.Width) * static_cast<size_t>(image.Height) * 4;
}

GLint GlWrap(PixelTexture::WrapMode wrap) {
    return wrap == PixelTexture::WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
}

} // namespace

TextureCache::~TextureCache() {
    for (auto& [key, entry] : Entries) {
        glDeleteTextures(1, &entry.Texture);
    }
    if (White != 0) {
        glDeleteTextures(1, &White);
    }
}

// Made on first use and then shared. Multiplying a colour by this texel leaves the colour as it
// is, so untextured shapes can go through a textured shader.
GLuint TextureCache::GetWhite() {
    if (White == 0) {
        const uint8_t pixel[4] = {255, 255, 255, 255};
        glGenTextures(1, &White);
        glBindTexture(GL_TEXTURE_2D, White);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        // The default minifying filter expects mip levels, and with level 0 alone the texture
        // would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return White;
}

TextureCache::Entry* TextureCache::FindImage(const std::shared_ptr<const PixelImage>& image) {
    // Looking up an unknown address adds an entry, and a texture name of 0 marks one that has not
    // been uploaded yet.
    Entry& entry = Entries[image.get()];
    entry.LastUsed = Frame;
    if (entry.Texture != 0) {
        return &entry;
    }
    // Images never change, so one upload serves for as long as the image lives.
    entry.Keep = image;
    entry.Width = image->Width;
    entry.Height = image->Height;
    glGenTextures(1, &entry.Texture);
    glBindTexture(GL_TEXTURE_2D, entry.Texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Images are stored top row first; GL's first row is the bottom one, so the
    // texture comes out upside down and the view's coordinates say so.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->Width, image->Height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image->Pixels.data());
    // The smaller levels are made here rather than by glGenerateMipmap, which
    // a software rasteriser runs as a draw per level.
    PixelImage level = NextMipLevel(*image);
    // The chain has to reach 1 x 1, or the mipmapped filter set below would find the texture
    // incomplete. An 8 x 4 image needs 4 x 2, 2 x 1 and 1 x 1 as levels 1 to 3.
    for (GLint index = 1;; ++index) {
        glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, level.Width, level.Height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, level.Pixels.data());
        if (level.Width == 1 && level.Height == 1) {
            break;
        }
        level = NextMipLevel(level);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return &entry;
}

TextureCache::Entry*
TextureCache::FollowTexture(const std::shared_ptr<const PixelTexture>& texture) {
    Entry& entry = Entries[texture.get()];
    entry.LastUsed = Frame;
    const uint64_t revision = texture->GetRevision();
    const bool resized = entry.Width != texture->GetWidth() || entry.Height != texture->GetHeight();
    // Nothing to upload: the GL texture already holds this revision at this size.
    if (entry.Texture != 0 && !resized && entry.Revision == revision) {
        return &entry;
    }
    const uint8_t* pixels = texture->GetPixels().data();
    const auto rowBytes = static_cast<size_t>(texture->GetWidth()) * 4;
    if (entry.Texture == 0) {
        entry.Keep = texture;
        glGenTextures(1, &entry.Texture);
    }
    glBindTexture(GL_TEXTURE_2D, entry.Texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Texture rows run from the bottom, as GL's do: a straight copy.
    if (resized) {
        entry.Width = texture->GetWidth();
        entry.Height = texture->GetHeight();
        // A new size needs new storage, which glTexSubImage2D cannot give, so the whole picture is
        // sent.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, entry.Width, entry.Height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, pixels);
    } else {
        // One upload on from what the GL texture holds, only that upload's rows
        // changed; from further back, every row may have.
        PixelTexture::RowSpan rows{0, entry.Height};
        // Holding revision 7 with the texture at 8, the reported rows are enough; at 9 they would
        // miss what upload 8 changed, so all rows go.
        if (revision == entry.Revision + 1) {
            rows = texture->GetUploadedRows();
        }
        if (!rows.IsEmpty()) {
            // The source pointer skips the rows before the span: with a width of 64 and rows 10 to
            // 14, it starts 10 * 256 = 2560 bytes in and sends 4 rows.
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.Begin, entry.Width, rows.End - rows.Begin,
                            GL_RGBA, GL_UNSIGNED_BYTE,
                            pixels + static_cast<size_t>(rows.Begin) * rowBytes);
        }
    }
    entry.Revision = revision;
    const bool smooth = texture->Filter == PixelTexture::FilterMode::Bilinear;
    // Made again after each upload, since the smaller levels would otherwise still show the old
    // pixels.
    if (texture->MipMaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    texture->MipMaps
                        ? (smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST)
                        : (smooth ? GL_LINEAR : GL_NEAREST));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GlWrap(texture->Wrap));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GlWrap(texture->Wrap));
    return &entry;
}

// A sprite's Texture takes precedence over its Image, and an unusable one gives an empty view
// rather than falling back. A texture is shown through the sprite's rectangle, an image always
// whole.
TextureView TextureCache::Get(const Sprite& sprite) {
    if (sprite.Texture != nullptr) {
        const PixelTexture& texture = *sprite.Texture;
        if (texture.IsEmpty() || texture.GetWidth() > MaxSide || texture.GetHeight() > MaxSide ||
            sprite.RectSize.x <= 0 || sprite.RectSize.y <= 0) {
            return {};
        }
        const Entry* entry = FollowTexture(sprite.Texture);
        const Vec2 size{static_cast<float>(entry->Width), static_cast<float>(entry->Height)};
        const Vec2 low{static_cast<float>(sprite.RectMin.x), static_cast<float>(sprite.RectMin.y)};
        const Vec2 high = low + Vec2{static_cast<float>(sprite.RectSize.x),
                                     static_cast<float>(sprite.RectSize.y)};
        // The rectangle becomes a share of the texture: in one of 256 x 128, a 64 x 64 rectangle
        // at (64, 32) runs from (0.25, 0.25) to (0.5, 0.75).
        return {entry->Texture,
                sprite.RectSize.x,
                sprite.RectSize.y,
                sprite.Border,
                {low.x / size.x, low.y / size.y},
                {high.x / size.x, high.y / size.y}};
    }
    if (sprite.Image != nullptr && IsUsable(*sprite.Image)) {
        const Entry* entry = FindImage(sprite.Image);
        // V runs from 1 down to 0 because FindImage uploads the top row first.
        return {entry->Texture, entry->Width, entry->Height,
                sprite.Border,  {0.0f, 1.0f}, {1.0f, 0.0f}};
    }
    return {};
}

void TextureCache::NextFrame() {
    ++Frame;
    for (auto it = Entries.begin(); it != Entries.end();) {
        // An entry last used in frame 100 survives frame 400 and goes in frame 401; a later
        // request uploads it afresh.
        if (Frame - it->second.LastUsed > KeepFrames) {
            glDeleteTextures(1, &it->second.Texture);
            // erase hands back the next entry, so the loop advances by itself only when nothing is
            // removed.
            it = Entries.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace tintrove

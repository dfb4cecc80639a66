#include "render/TextureCache.h"

#include "platform/image/PngFile.h"

#include <cstring>
#include <iostream>

namespace tintrove {

namespace {

constexpr uint64_t KeepFrames = 300;

uint64_t HashPixels(const PixelImage& image) {
    // FNV-1a over 8-byte words: cheap enough to run on a changing mask each frame.
    uint64_t hash = 1469598103934665603ull ^ (static_cast<uint64_t>(image.Width) << 32) ^
                    static_cast<uint64_t>(image.Height);
    const size_t words = image.Pixels.size() / 8;
    const uint8_t* bytes = image.Pixels.data();
    for (size_t i = 0; i < words; ++i) {
        uint64_t word = 0;
        std::memcpy(&word, bytes + i * 8, 8);
        hash = (hash ^ word) * 1099511628211ull;
    }
    for (size_t i = words * 8; i < image.Pixels.size(); ++i) {
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
    return hash;
}

bool IsUsable(const PixelImage& image) {
    return !image.IsEmpty() && image.Width <= 8192 && image.Height <= 8192 &&
           image.Pixels.size() ==
               static_cast<size_t>(image.Width) * static_cast<size_t>(image.Height) * 4;
}

} // namespace

TextureCache::~TextureCache() {
    for (auto& [key, entry] : ByImage) {
        glDeleteTextures(1, &entry.View.Texture);
    }
    for (auto& [key, entry] : ByPath) {
        glDeleteTextures(1, &entry.View.Texture);
    }
    if (White != 0) {
        glDeleteTextures(1, &White);
    }
}

GLuint TextureCache::GetWhite() {
    if (White == 0) {
        const uint8_t pixel[4] = {255, 255, 255, 255};
        glGenTextures(1, &White);
        glBindTexture(GL_TEXTURE_2D, White);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return White;
}

TextureView TextureCache::Upload(Entry& entry, const PixelImage& image, bool refresh) {
    entry.LastUsed = Frame;
    if (entry.View.Texture != 0 && !refresh) {
        return entry.View;
    }
    const uint64_t hash = HashPixels(image);
    if (entry.View.Texture != 0 && hash == entry.Hash && entry.View.Width == image.Width &&
        entry.View.Height == image.Height) {
        return entry.View;
    }
    if (entry.View.Texture == 0) {
        glGenTextures(1, &entry.View.Texture);
    }
    glBindTexture(GL_TEXTURE_2D, entry.View.Texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Images are stored top row first; GL's first row is the bottom one, so the
    // texture comes out upside down and the quads' texture coordinates say so.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width, image.Height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image.Pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    entry.Hash = hash;
    entry.View.Width = image.Width;
    entry.View.Height = image.Height;
    return entry.View;
}

TextureView TextureCache::Get(const Sprite& sprite) {
    if (sprite.Image != nullptr) {
        if (!IsUsable(*sprite.Image)) {
            return {};
        }
        Entry& entry = ByImage[sprite.Image.get()];
        if (entry.Keep != sprite.Image) {
            entry.Keep = sprite.Image; // holds the pointer's identity while cached
            entry.Hash = 0;
        }
        return Upload(entry, *sprite.Image, true);
    }
    if (!sprite.Path.empty()) {
        const auto found = ByPath.find(sprite.Path);
        if (found != ByPath.end()) {
            found->second.LastUsed = Frame;
            return found->second.View;
        }
        std::string error;
        std::optional<PixelImage> image = LoadPng(sprite.Path, error);
        Entry& entry = ByPath[sprite.Path];
        if (!image || !IsUsable(*image)) {
            std::cerr << "tintrove: picture " << sprite.Path
                      << " cannot be shown: " << (image ? "bad size" : error) << '\n';
            entry.LastUsed = Frame;
            return {};
        }
        return Upload(entry, *image, false);
    }
    if (sprite.Name.empty()) {
        return {};
    }
    const auto builtIn = Assets.Sprites.find(sprite.Name);
    if (builtIn == Assets.Sprites.end() || builtIn->second.Image == nullptr ||
        !IsUsable(*builtIn->second.Image)) {
        return {};
    }
    Entry& entry = ByPath["builtin:" + sprite.Name];
    TextureView view = Upload(entry, *builtIn->second.Image, false);
    view.Border = builtIn->second.Border;
    entry.View.Border = view.Border;
    return view;
}

void TextureCache::NextFrame() {
    ++Frame;
    for (auto it = ByImage.begin(); it != ByImage.end();) {
        if (Frame - it->second.LastUsed > KeepFrames) {
            glDeleteTextures(1, &it->second.View.Texture);
            it = ByImage.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace tintrove

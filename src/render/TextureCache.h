// GL textures for the pixels the scene's sprites carry: images, uploaded once,
// and textures the game keeps writing (the picture's mask), which follow the
// texture's uploads row by row. Textures unused for a while are dropped.
#pragma once

#include "platform/assets/Sprite.h"
#include "platform/math/Vec.h"
#include "render/GlApi.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace tintrove {

struct TextureView {
    GLuint Texture = 0;
    int32_t Width = 0; // of the part of the texture shown, in texels
    int32_t Height = 0;
    float Border = 0.0f; // nine-slice border in image pixels
    // Texture coordinates at the lower left and upper right of what is shown.
    Vec2 UvMin{0.0f, 0.0f};
    Vec2 UvMax{1.0f, 1.0f};
};

class TextureCache {
public:
    TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    // The 1 x 1 white texture plain rectangles use.
    GLuint GetWhite();
    // The sprite's texture, or Texture = 0 when it carries no pixels to show.
    TextureView Get(const Sprite& sprite);
    // Marks the start of a frame; textures unused for a few seconds of frames go.
    void NextFrame();

private:
    struct Entry {
        GLuint Texture = 0;
        int32_t Width = 0;
        int32_t Height = 0;
        uint64_t Revision = 0; // the texture's revision the GL texture holds
        uint64_t LastUsed = 0;
        std::shared_ptr<const void> Keep; // holds the source's identity while cached
    };
    Entry* FindImage(const std::shared_ptr<const PixelImage>& image);
    Entry* FollowTexture(const std::shared_ptr<const PixelTexture>& texture);

    std::unordered_map<const void*, Entry> Entries;
    GLuint White = 0;
    uint64_t Frame = 0;
};

} // namespace tintrove

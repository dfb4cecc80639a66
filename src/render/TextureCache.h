// GL textures for the images the scene shows: built-in sprites by name, images
// in memory (re-uploaded when their pixels change, as the target mask does) and
// pictures read from their file once. Unused textures are dropped after a while.
#pragma once

#include "platform/assets/MeshData.h"
#include "platform/assets/Sprite.h"
#include "render/GlApi.h"

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

namespace tintrove {

struct TextureView {
    GLuint Texture = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    float Border = 0.0f; // nine-slice border in image pixels
};

class TextureCache {
public:
    explicit TextureCache(const RenderAssets& assets) : Assets(assets) {}
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    // The 1 x 1 white texture plain rectangles use.
    GLuint GetWhite();
    // The sprite's texture, or Texture = 0 when it has no pixels to show (no
    // image, an unknown name, an unreadable file: each reported once on stderr).
    TextureView Get(const Sprite& sprite);
    // Marks the start of a frame; textures unused for a few seconds of frames go.
    void NextFrame();

private:
    struct Entry {
        TextureView View;
        uint64_t Hash = 0;
        uint64_t LastUsed = 0;
        std::shared_ptr<const PixelImage> Keep; // what a file or a built-in gave
    };
    TextureView Upload(Entry& entry, const PixelImage& image, bool refresh);

    const RenderAssets& Assets;
    std::unordered_map<const PixelImage*, Entry> ByImage;
    std::map<std::string, Entry> ByPath;
    GLuint White = 0;
    uint64_t Frame = 0;
};

} // namespace tintrove

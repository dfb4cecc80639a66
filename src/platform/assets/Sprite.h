// A picture the UI or the board shows: an image that never changes, or a
// rectangle of a texture the game keeps writing (the picture's mask). Level
// pictures are listed by path and read when their level is played, so the
// catalogue holds no pixels. The renderer draws only what a sprite carries; a
// sprite with no pixels is a plain rectangle.
#pragma once

#include "platform/image/PixelImage.h"
#include "platform/image/PixelTexture.h"
#include "platform/math/Vec.h"

#include <memory>
#include <string>
#include <utility>

namespace tintrove {

struct Sprite {
    std::string Name;
    std::string Path; // the file to read the image from, when Image is not set yet
    std::shared_ptr<const PixelImage> Image;
    // A border above 0 makes the image nine-sliced: that many image pixels at
    // each edge keep their size (in UI units) while the middle stretches.
    float Border = 0.0f;
    // A texture the game keeps writing; the renderer follows its uploads.
    std::shared_ptr<const PixelTexture> Texture{};
    // The part of Texture shown, in texels from its lower left corner, and
    // the pivot as a fraction of that rectangle.
    Vec2Int RectMin{};
    Vec2Int RectSize{};
    Vec2 Pivot{0.5f, 0.5f};

    // The whole of `texture`, pivot at its centre.
    static Sprite FromTexture(std::string name, std::shared_ptr<const PixelTexture> texture) {
        Sprite sprite;
        sprite.Name = std::move(name);
        if (texture != nullptr) {
            sprite.RectSize = {texture->GetWidth(), texture->GetHeight()};
        }
        sprite.Texture = std::move(texture);
        return sprite;
    }

    explicit operator bool() const {
        return (Image != nullptr && !Image->IsEmpty()) || !Path.empty() ||
               (Texture != nullptr && !Texture->IsEmpty());
    }
};

} // namespace tintrove

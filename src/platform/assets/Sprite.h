// A picture the UI or the board shows. Level pictures are listed by path and
// read when their level is played, so the catalogue holds no pixels; built-in
// sprites carry their image from the start; a sprite made from a texture the
// game writes (the picture's mask) shows a rectangle of it.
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

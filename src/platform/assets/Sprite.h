// A picture the UI or the board shows. Level pictures are listed by path and
// read when their level is played, so the catalogue holds no pixels; built-in
// sprites carry their image from the start.
#pragma once

#include "platform/image/PixelImage.h"

#include <memory>
#include <string>

namespace tintrove {

struct Sprite {
    std::string Name;
    std::string Path; // the file to read the image from, when Image is not set yet
    std::shared_ptr<const PixelImage> Image;

    explicit operator bool() const {
        return (Image != nullptr && !Image->IsEmpty()) || !Path.empty();
    }
};

} // namespace tintrove

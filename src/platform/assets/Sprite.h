// A picture the UI or the board shows: a shared image plus the name it came from.
#pragma once

#include <memory>
#include <string>

#include "platform/image/PixelImage.h"

namespace tintrove {

struct Sprite {
    std::string Name;
    std::shared_ptr<const PixelImage> Image;

    explicit operator bool() const { return Image != nullptr && !Image->IsEmpty(); }
};

} // namespace tintrove

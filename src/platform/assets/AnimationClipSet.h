// The named animation a picture plays once it is revealed ("animation
// controller"). The renderer turns the name into motion; an empty name means
// the picture stays still.
#pragma once

#include <string>

namespace tintrove {

struct AnimationClipSet {
    std::string Name;

    explicit operator bool() const { return !Name.empty(); }
};

} // namespace tintrove

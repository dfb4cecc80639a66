// A text shipped with the game (a level, the colour names), as the scene holds it.
#pragma once

#include <string>

namespace tintrove {

struct TextAsset {
    std::string Name; // the file it came from, for messages
    std::string Text;
};

} // namespace tintrove

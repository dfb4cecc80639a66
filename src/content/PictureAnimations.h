// The animations a revealed target picture can play, by the names the level
// catalogue gives them; the level check refuses any other name.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace tintrove {

inline constexpr std::array<std::string_view, 5> PictureAnimations = {"bounce", "wiggle", "spin",
                                                                      "pulse", "sway"};

inline bool IsPictureAnimation(std::string_view name) {
    return std::find(PictureAnimations.begin(), PictureAnimations.end(), name) !=
           PictureAnimations.end();
}

} // namespace tintrove

// Every stored key that belongs to one level, in one place: "pp_level_{0}_WHAT"
// with {0} the level's id text ("pp_level_cat.Level_0003_best"), and the keys
// earlier builds kept by the level's place in the play order, which the
// migration reads once.
#pragma once

#include "core/LevelId.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tintrove {

namespace LevelProgressKeys {

inline constexpr std::string_view KeyFormat = "pp_level_{0}_{1}";

std::string For(const LevelId& level, std::string_view what);
inline std::string Stars(const LevelId& level) {
    return For(level, "stars");
}
inline std::string Best(const LevelId& level) {
    return For(level, "best");
}
inline std::string Hints(const LevelId& level) {
    return For(level, "hints");
}

// What earlier builds stored: stars and hints under the level index (which
// keeps growing when the play order starts over), the best under the place in
// the play order.
std::string LegacyStars(int32_t levelIdx);
std::string LegacyHints(int32_t levelIdx);
std::string LegacyBest(int32_t playOrderPosition);

// Present once the stored progress is keyed by level id; its value is the
// layout's version.
inline constexpr std::string_view LayoutKey = "pp_progress_layout";
inline constexpr int32_t Layout = 2;

} // namespace LevelProgressKeys

} // namespace tintrove

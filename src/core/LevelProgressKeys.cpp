// The per-level keys, by level id and by the old places.
#include "core/LevelProgressKeys.h"

namespace tintrove {

namespace {

std::string ByNumber(int32_t number, std::string_view what) {
    return "pp_level_" + std::to_string(number) + "_" + std::string(what);
}

} // namespace

std::string LevelProgressKeys::For(const LevelId& level, std::string_view what) {
    return "pp_level_" + level.Text() + "_" + std::string(what);
}

std::string LevelProgressKeys::LegacyStars(int32_t levelIdx) {
    return ByNumber(levelIdx, "stars");
}

std::string LevelProgressKeys::LegacyHints(int32_t levelIdx) {
    return ByNumber(levelIdx, "hints");
}

std::string LevelProgressKeys::LegacyBest(int32_t playOrderPosition) {
    return ByNumber(playOrderPosition, "best");
}

} // namespace tintrove

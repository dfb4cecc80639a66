// The best result of every level: the fewest moves it has been won in, kept
// under "pp_level_{0}_best" with {0} the level's place in the play order, so
// that a level played again after the order starts over keeps one best.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tintrove {

class Scene;
class SettingsStore;

namespace LevelBestMoves {

inline constexpr std::string_view KeyFormat = "pp_level_{0}_best";

std::string Key(int32_t levelPosition);
// nullopt before the level's first win; a negative stored value is damage and
// reads as no result.
std::optional<int32_t> Get(const SettingsStore& settings, int32_t levelPosition);
// Stores `moves` when the level has no result yet or it is fewer; a save that
// fails is reported as every stored setting's is.
void Record(Scene& scene, int32_t levelPosition, int32_t moves);

} // namespace LevelBestMoves

} // namespace tintrove

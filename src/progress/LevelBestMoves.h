// The best result of every level: the fewest moves it has been won in, kept
// under the level's id ("pp_level_{id}_best"), so that a level keeps its best
// wherever it stands in the play order and however often the order starts over.
#pragma once

#include "core/LevelId.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tintrove {

class Scene;
class SettingsStore;

namespace LevelBestMoves {

std::string Key(const LevelId& level);
// nullopt before the level's first win; a negative stored value is damage and
// reads as no result.
std::optional<int32_t> Get(const SettingsStore& settings, const LevelId& level);
// Stores `moves` when the level has no result yet or it is fewer; a save that
// fails is reported as every stored setting's is, naming the level as
// `levelName` ("level 5").
void Record(Scene& scene, const LevelId& level, int32_t moves, const std::string& levelName);

} // namespace LevelBestMoves

} // namespace tintrove

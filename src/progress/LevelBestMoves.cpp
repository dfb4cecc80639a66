// Reads and keeps the fewest moves each level has been won in.
#include "progress/LevelBestMoves.h"

#include "core/StoredSetting.h"
#include "platform/scene/Scene.h"
#include "platform/storage/SettingsStore.h"

namespace tintrove {

std::string LevelBestMoves::Key(int32_t levelPosition) {
    std::string key(KeyFormat);
    // The 3 is the length of "{0}", so position 4 gives "pp_level_4_best".
    key.replace(key.find("{0}"), 3, std::to_string(levelPosition));
    return key;
}

std::optional<int32_t> LevelBestMoves::Get(const SettingsStore& settings, int32_t levelPosition) {
    // The default of -1 makes a missing entry fail the same test as a negative one.
    const int32_t stored = settings.GetInt(Key(levelPosition), -1);
    return stored >= 0 ? std::optional<int32_t>(stored) : std::nullopt;
}

void LevelBestMoves::Record(Scene& scene, int32_t levelPosition, int32_t moves) {
    const std::optional<int32_t> best = Get(scene.GetSettings(), levelPosition);
    // An equal result writes nothing, and 0 moves is a valid best.
    if (moves < 0 || (best && *best <= moves)) {
        return;
    }
    // The message counts levels from 1; widening to 64 bits first keeps the addition from
    // overflowing.
    StoredSetting::SetInt(scene, Key(levelPosition), moves,
                          "the best result of level " + std::to_string(int64_t{levelPosition} + 1));
}

} // namespace tintrove

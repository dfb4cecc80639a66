// Reads and keeps the fewest moves each level has been won in.
#include "progress/LevelBestMoves.h"

#include "core/LevelProgressKeys.h"
#include "core/StoredSetting.h"
#include "platform/scene/Scene.h"
#include "platform/storage/SettingsStore.h"

namespace tintrove {

std::string LevelBestMoves::Key(const LevelId& level) {
    return LevelProgressKeys::Best(level);
}

std::optional<int32_t> LevelBestMoves::Get(const SettingsStore& settings, const LevelId& level) {
    // A missing key reads as -1 and so takes the same path as a damaged negative value; a stored 0
    // still counts as a result.
    const int32_t stored = settings.GetInt(Key(level), -1);
    return stored >= 0 ? std::optional<int32_t>(stored) : std::nullopt;
}

void LevelBestMoves::Record(Scene& scene, const LevelId& level, int32_t moves,
                            const std::string& levelName) {
    const std::optional<int32_t> best = Get(scene.GetSettings(), level);
    // An equal result is not written again: with a best of 12, 12 or 15 moves return here and 11
    // is stored.
    if (moves < 0 || !level.IsSet() || (best && *best <= moves)) {
        return;
    }
    StoredSetting::SetInt(scene, Key(level), moves, "the best result of " + levelName);
}

} // namespace tintrove

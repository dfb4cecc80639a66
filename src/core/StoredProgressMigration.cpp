// The one-time move of stored progress from play-order places to level ids.
// Each new key is written before its old one is deleted, so a run stopped
// halfway leaves every result under one key or the other, and the next load
// finishes the move.
#include "core/StoredProgressMigration.h"

#include "core/Constants.h"
#include "core/LevelProgressKeys.h"
#include "core/StoredSetting.h"
#include "platform/scene/Scene.h"
#include "platform/storage/SettingsStore.h"

#include <algorithm>
#include <limits>
#include <string>

namespace tintrove {

namespace {

enum class Merge { Most, Fewest, Sum };

int32_t Merged(Merge merge, int32_t kept, int32_t old) {
    switch (merge) {
    case Merge::Most:
        return std::max(kept, old);
    case Merge::Fewest:
        return std::min(kept, old);
    case Merge::Sum:
        return static_cast<int32_t>(
            std::min<int64_t>(int64_t{kept} + old, std::numeric_limits<int32_t>::max()));
    }
    return kept;
}

// Negative values are damage that no build wrote: they are dropped, as the
// readers of each value drop them.
void Move(Scene& scene, const std::string& oldKey, const std::string& newKey, Merge merge,
          const std::string& what) {
    SettingsStore& settings = scene.GetSettings();
    if (!settings.HasKey(oldKey)) {
        return;
    }
    const int32_t old = settings.GetInt(oldKey, -1);
    if (old < 0) {
        scene.GetLog().Error("Stored " + oldKey + " is " + std::to_string(old) +
                             ", below 0; left out of " + what);
    } else {
        const int32_t kept = settings.GetInt(newKey, -1);
        StoredSetting::SetInt(scene, newKey, kept >= 0 ? Merged(merge, kept, old) : old, what);
    }
    if (settings.LastError().empty()) {
        settings.DeleteKey(oldKey);
    }
}

} // namespace

void MigrateStoredProgress(Scene& scene, const std::vector<LevelId>& playOrder,
                           int32_t maxLevelIdx) {
    SettingsStore& settings = scene.GetSettings();
    const std::string layoutKey(LevelProgressKeys::LayoutKey);
    if (settings.GetInt(layoutKey, 0) >= LevelProgressKeys::Layout || playOrder.empty()) {
        return;
    }
    // Stars and hints were only ever stored for levels up to the one reached.
    const int32_t reached =
        std::clamp(settings.GetInt(std::string(Constants::PPLevelClearedKey), 0), 0, maxLevelIdx);
    const auto count = static_cast<int32_t>(playOrder.size());
    const int32_t last = std::max(reached, count - 1);
    for (int32_t i = 0; i <= last; ++i) {
        const LevelId& level = playOrder[static_cast<size_t>(i % count)];
        const std::string number = std::to_string(int64_t{i} + 1);
        Move(scene, LevelProgressKeys::LegacyStars(i), LevelProgressKeys::Stars(level), Merge::Most,
             "the stars of level " + number);
        Move(scene, LevelProgressKeys::LegacyHints(i), LevelProgressKeys::Hints(level), Merge::Sum,
             "the hints of level " + number);
        if (i < count) {
            Move(scene, LevelProgressKeys::LegacyBest(i), LevelProgressKeys::Best(level),
                 Merge::Fewest, "the best result of level " + number);
        }
    }
    StoredSetting::SetInt(scene, layoutKey, LevelProgressKeys::Layout,
                          "the layout of the stored progress");
}

} // namespace tintrove

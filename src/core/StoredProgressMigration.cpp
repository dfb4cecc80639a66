// The one-time move of stored progress from play-order places to level ids,
// in two saves whatever the player's progress: the new keys first, then the
// old ones let go.
#include "core/StoredProgressMigration.h"

#include "core/Constants.h"
#include "core/LevelProgressKeys.h"
#include "core/StoredSetting.h"
#include "platform/scene/Scene.h"
#include "platform/storage/SettingsStore.h"

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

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

// The values under their new keys, gathered before anything is written, and
// the old keys to let go once they are.
struct Move {
    Scene& Where;
    std::map<std::string, int32_t> NewValues;
    std::vector<std::string> OldKeys;

    // Negative values are damage that no build wrote: they are dropped, as
    // the readers of each value drop them.
    void Take(const std::string& oldKey, const std::string& newKey, Merge merge,
              const std::string& what) {
        const SettingsStore& settings = Where.GetSettings();
        if (!settings.HasKey(oldKey)) {
            return;
        }
        OldKeys.push_back(oldKey);
        const int32_t old = settings.GetInt(oldKey, -1);
        if (old < 0) {
            Where.GetLog().Error("Stored " + oldKey + " is " + std::to_string(old) +
                                 ", below 0; left out of " + what);
            return;
        }
        const auto known = NewValues.find(newKey);
        const int32_t kept = known != NewValues.end() ? known->second : settings.GetInt(newKey, -1);
        NewValues[newKey] = kept >= 0 ? Merged(merge, kept, old) : old;
    }
};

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
    Move move{scene, {}, {}};
    for (int32_t i = 0; i <= last; ++i) {
        const LevelId& level = playOrder[static_cast<size_t>(i % count)];
        const std::string number = std::to_string(int64_t{i} + 1);
        move.Take(LevelProgressKeys::LegacyStars(i), LevelProgressKeys::Stars(level), Merge::Most,
                  "the stars of level " + number);
        move.Take(LevelProgressKeys::LegacyHints(i), LevelProgressKeys::Hints(level), Merge::Sum,
                  "the hints of level " + number);
        if (i < count) {
            move.Take(LevelProgressKeys::LegacyBest(i), LevelProgressKeys::Best(level),
                      Merge::Fewest, "the best result of level " + number);
        }
    }
    // One save for the new keys with the layout that says so, then one that
    // lets the old keys go: stopped between the two, the old keys stay unread.
    // A save that fails keeps both in memory, as every value is kept.
    std::vector<std::pair<std::string, int32_t>> values(move.NewValues.begin(),
                                                        move.NewValues.end());
    values.emplace_back(layoutKey, LevelProgressKeys::Layout);
    StoredSetting::SetInts(scene, values, "the progress under each level's id");
    if (!move.OldKeys.empty()) {
        settings.DeleteKeys(move.OldKeys);
    }
}

} // namespace tintrove

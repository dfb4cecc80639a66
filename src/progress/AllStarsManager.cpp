// Stars per level index in memory, stored under the id of the level each
// index plays ("pp_level_{id}_stars"), so a level keeps its stars wherever it stands.
#include "progress/AllStarsManager.h"

#include "core/Constants.h"
#include "core/LevelProgressKeys.h"
#include "core/LevelsManager.h"
#include "core/StoredSetting.h"
#include "hub/RefGOManager.h"
#include "platform/scene/Scene.h"
#include "platform/storage/SettingsStore.h"
#include "progress/AllCoinsManager.h"

#include <algorithm>
#include <numeric>
#include <string>

namespace tintrove {

namespace {

constexpr int32_t MostStars = 3;

// The level a level index plays; a shared level is none of the play order's.
LevelId LevelOf(const RefGOManager* hub, int32_t lvlIdx) {
    const LevelsManager* levels = hub != nullptr ? hub->LevelsMgr.Get() : nullptr;
    return levels != nullptr ? levels->GetLevelId(lvlIdx) : LevelId();
}

} // namespace

int32_t AllStarsManager::GetStarsForLevel(int32_t lvlIdx) const {
    if (lvlIdx < 0 || static_cast<size_t>(lvlIdx) >= StarsPerLevel.size()) {
        return 0;
    }
    return StarsPerLevel[static_cast<size_t>(lvlIdx)];
}

void AllStarsManager::SetStarsForLevel(int32_t lvl, int32_t stars) {
    if (lvl < 0) {
        GetScene().GetLog().Error("Stars for a negative level index " + std::to_string(lvl));
        return;
    }
    while (StarsPerLevel.size() < static_cast<size_t>(lvl) + 1) {
        StarsPerLevel.push_back(Constants::DefaultStarCount);
    }
    // A replay may lower a level's stars as well as raise them.
    StarsPerLevel[static_cast<size_t>(lvl)] = stars;
    if (const LevelId level = LevelOf(RGOM.Get(), lvl); level.IsSet()) {
        StoredSetting::SetInt(GetScene(), LevelProgressKeys::Stars(level), stars,
                              "the stars of level " +
                                  std::to_string(static_cast<int64_t>(lvl) + 1));
    }
    StarsAwarded = std::accumulate(StarsPerLevel.begin(), StarsPerLevel.end(), 0);
}

// The coins of the stars new with this win are credited with it, so that they
// too are kept by a player who leaves before the level-complete screen.
void AllStarsManager::StoreWin(int32_t lvl, int32_t stars) {
    WinLevelIdx = lvl;
    StarsBeforeWin = GetStarsForLevel(lvl);
    SetStarsForLevel(lvl, stars);
    int32_t coins = 0;
    for (int32_t star = StarsBeforeWin + 1; star <= stars; ++star) {
        coins += CoinsForStar(star);
    }
    if (coins > 0 && RGOM && RGOM->AllCoinsMgr) {
        RGOM->AllCoinsMgr->RewardCoinsToFly(coins);
    }
}

int32_t AllStarsManager::GetStarsForLevels(int32_t startLvlIdx, int32_t endLvlIdx) const {
    int32_t sum = 0;
    for (int32_t i = startLvlIdx < 0 ? 0 : startLvlIdx; i < endLvlIdx; ++i) {
        sum += GetStarsForLevel(i);
    }
    return sum;
}

int32_t AllStarsManager::GetAwardedCoinsForStar(int32_t star) const {
    const LevelsManager* levels = RGOM ? RGOM->LevelsMgr.Get() : nullptr;
    const int32_t curLevelIdx = levels != nullptr ? levels->GetCurLevelIdx() : -1;
    // A star already earned on an earlier completion releases nothing again,
    // and a shared level's stars release none. The win on show is stored
    // already, so the stars held before it decide.
    const int32_t held = curLevelIdx >= 0 && curLevelIdx == WinLevelIdx
                             ? StarsBeforeWin
                             : GetStarsForLevel(curLevelIdx);
    if (held >= star || (levels != nullptr && levels->IsPlayingSharedLevel())) {
        return 0;
    }
    return CoinsForStar(star);
}

int32_t AllStarsManager::CoinsForStar(int32_t star) {
    switch (star) {
    case 1:
        return Constants::CoinsFor1stStar;
    case 2:
        return Constants::CoinsFor2ndStar;
    case 3:
        return Constants::CoinsFor3rdStar;
    default:
        return 0;
    }
}

void AllStarsManager::OnStarted() {
    LoadStoredStars();
}

void AllStarsManager::LoadStoredStars() {
    // The catalogue has restored the level reached by now; every level up to it
    // has a stored count or the default.
    StarsPerLevel.clear();
    const LevelsManager* levels = RGOM ? RGOM->LevelsMgr.Get() : nullptr;
    const int32_t curLevelIdx = levels != nullptr ? levels->GetCurLevelIdx() : -1;
    // The catalogue keeps that index within what a game can reach, so this
    // loop is bounded whatever the file says.
    const SettingsStore& settings = GetScene().GetSettings();
    StarsPerLevel.reserve(static_cast<size_t>(std::max(curLevelIdx + 1, 0)));
    for (int32_t i = 0; i <= curLevelIdx; ++i) {
        const LevelId level = LevelOf(RGOM.Get(), i);
        const std::string key = level.IsSet() ? LevelProgressKeys::Stars(level) : std::string();
        const int32_t stored =
            level.IsSet() ? settings.GetInt(key, Constants::DefaultStarCount) : 0;
        // A level earns 0 to 3 stars; anything else is a damaged value, and
        // summing such values could overflow the total.
        const int32_t stars = std::clamp(stored, 0, MostStars);
        if (stars != stored) {
            GetScene().GetLog().Error("Stored " + key + " is " + std::to_string(stored) +
                                      ", not 0 to 3; reading it as " + std::to_string(stars));
        }
        StarsPerLevel.push_back(stars);
    }
    StarsAwarded = std::accumulate(StarsPerLevel.begin(), StarsPerLevel.end(), 0);
}

} // namespace tintrove

// Plays the daily level; see DailyLevelManager.h.
#include "flow/DailyLevelManager.h"

#include "core/LevelsManager.h"
#include "daily/DailyLevel.h"
#include "flow/GameStateManager.h"
#include "flow/SharedLevelManager.h"
#include "hub/RefGOManager.h"
#include "platform/scene/Scene.h"

#include <utility>

namespace tintrove {

// Turns a date into a level, hands it to LevelsManager as a shared level, then has the flow start
// it. Both managers are looked up and a level is found before either is told anything, so a false
// return leaves play as it was. The button handler supplies the UTC date and can drop the result,
// since each failure is logged here.
bool DailyLevelManager::PlayDailyLevel(CalendarDay day) {
    RefGOManager* hub = RGOM.Get();
    LevelsManager* levels = hub != nullptr ? hub->LevelsMgr.Get() : nullptr;
    GameStateManager* flow = hub != nullptr ? hub->GameStateMgr.Get() : nullptr;
    if (levels == nullptr || flow == nullptr) {
        GetScene().GetLog().Error("Missing LevelsManager or GameStateManager for the daily level");
        return false;
    }
    const DailyDate date{day.Year, day.Month, day.Day};
    std::optional<DailyLevel> daily = MakeDailyLevel(date);
    if (!daily) {
        daily = MadeAheadDailyLevel(date, MadeAhead);
    }
    if (!daily) {
        GetScene().GetLog().Error("No daily level for " + std::to_string(day.Year) + "-" +
                                  std::to_string(day.Month) + "-" + std::to_string(day.Day));
        return false;
    }
    // Made while `daily` still holds the level: the next statement moves Level and Id out of it.
    Sprite picture = SharedLevelManager::MakeSharedLevelPicture(daily->Level);
    levels->PlaySharedLevel(std::move(daily->Level), std::move(picture), std::move(daily->Id));
    // Comes after PlaySharedLevel, since it starts whichever level LevelsManager then holds;
    // during play it restarts the board.
    flow->StartCurrentLevel();
    return true;
}

void DailyLevelManager::OnDailyButtonPressed() {
    const std::optional<CalendarDay> today = GetScene().GetCalendar().TodayUtc();
    if (!today) {
        GetScene().GetLog().Error("The device cannot say which day it is: no daily level");
        return;
    }
    PlayDailyLevel(*today);
}

} // namespace tintrove

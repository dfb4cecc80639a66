// The daily level on the menu: today's level by the UTC calendar, made on the
// device from the date (daily/DailyLevel) and played outside the play order
// under its own id, so its result and stats are kept by date.
#pragma once

#include "core/LevelMetadata.h"
#include "platform/scene/Component.h"
#include "platform/services/Calendar.h"

#include <vector>

namespace tintrove {

class RefGOManager;

class DailyLevelManager : public Component {
public:
    Ref<RefGOManager> RGOM;
    // The proven levels that stand in on a day none of whose draws is proved
    // (data/Levels/DailyMadeAhead.txt, read when the scene is built).
    std::vector<LevelMetadata> MadeAhead;

    // Plays `day`'s level; false when there is none (a date that does not
    // exist, or no draw proved and nothing made ahead), which is logged.
    bool PlayDailyLevel(CalendarDay day);
    // The menu's Daily button: today's level by the UTC calendar.
    void OnDailyButtonPressed();
};

} // namespace tintrove

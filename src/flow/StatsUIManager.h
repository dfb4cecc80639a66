// The Stats screen's text: the overall numbers (levels cleared, moves made,
// days played in a row) and those of the level being played or reached,
// filled each time the screen shows.
#pragma once

#include "platform/base/Object.h"
#include "platform/scene/Component.h"
#include "platform/ui/UIElements.h"
#include "progress/LevelStats.h"

#include <string>

namespace tintrove {

class LevelStatsManager;
class LevelsManager;

class StatsUIManager : public Component {
public:
    Ref<LevelStatsManager> StatsMgr;
    Ref<LevelsManager> LevelsMgr;
    Ref<TextLabel> OverallText;
    Ref<TextLabel> LevelText;

    // "12 levels cleared", "340 moves made", "3 days in a row (longest 5)".
    static std::string DescribeOverall(const OverallStats& stats);
    // `title` ("Level 4") and its attempts, wins with the moves of the latest,
    // best, hints, undos and time played.
    static std::string DescribeLevel(const std::string& title, const LevelStatsRecord& stats);
    // "0:45", "12:03", "2:05:09".
    static std::string DescribeSeconds(int32_t seconds);

    void Refresh();

protected:
    void OnEnabled() override { Refresh(); }
};

} // namespace tintrove

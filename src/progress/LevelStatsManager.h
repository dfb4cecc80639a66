// Keeps the player's numbers as they play: it hears the level events and
// stores each level's attempts, wins, hints, undos and time played, and the
// levels cleared, the moves made and the days played in a row. Moves, undos
// and time gather in memory during an attempt and are stored when it ends
// (won, lost, left for another level) or a hint is shown, so a move costs no
// save; hints and wins are stored as they happen.
#pragma once

#include "core/LevelEvents.h"
#include "core/LevelId.h"
#include "platform/base/Object.h"
#include "platform/scene/Component.h"
#include "progress/LevelStats.h"

#include <cstdint>
#include <string>

namespace tintrove {

class LevelsManager;

class LevelStatsManager : public Component {
public:
    Ref<LevelEventStream> LevelEvents;
    // The play order, to count the levels cleared before stats were kept.
    Ref<LevelsManager> LevelsMgr;
    // A gap between two events of an attempt counts as play up to this long:
    // a player who puts the phone down is not playing.
    double MaxSecondsBetweenEvents = 60.0;

    LevelStatsRecord GetLevelStats(const LevelId& level) const;
    OverallStats GetOverallStats() const;

    // Stores what the attempt in progress has gathered.
    void Flush();

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStarted() override;

private:
    void OnLevelEvent(const LevelEvent& event);
    void StoreCount(const std::string& key, int32_t value, const std::string& what);
    void CountDayPlayed();
    void CountWin(const LevelEvent& event);
    static std::string Describe(const LevelEvent& event);

    int Subscription = 0;
    // The attempt in progress, and what it has gathered since the last store.
    LevelId Playing;
    bool InAttempt = false;
    bool HadWonBefore = false;
    double LastEventTime = 0.0;
    int32_t PendingMoves = 0;
    int32_t PendingUndos = 0;
    double PendingSeconds = 0.0;
};

} // namespace tintrove

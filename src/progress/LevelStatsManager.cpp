// The stats kept from the level events.
#include "progress/LevelStatsManager.h"

#include "core/LevelProgressKeys.h"
#include "core/LevelsManager.h"
#include "core/StoredSetting.h"
#include "platform/scene/Scene.h"
#include "platform/storage/SettingsStore.h"
#include "progress/LevelBestMoves.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tintrove {

LevelStatsRecord LevelStatsManager::GetLevelStats(const LevelId& level) const {
    LevelStatsRecord record = LevelStats::ReadLevel(GetScene().GetSettings(), level);
    // Undos and seconds of the level being played wait in memory until Flush, so they are added to
    // the copy read from the settings; other levels have nothing pending.
    if (level == Playing) {
        double seconds = PendingSeconds;
        if (InAttempt) {
            // The time since the last event is added only to the local sum. LastEventTime and
            // PendingSeconds stay as they are, so this can be called often and OnLevelEvent still
            // counts that span once, under the same cap.
            seconds += std::clamp(GetScene().GetClock().GetTime() - LastEventTime, 0.0,
                                  MaxSecondsBetweenEvents);
        }
        record.Undos = LevelStats::AddCapped(record.Undos, PendingUndos);
        record.SecondsPlayed = LevelStats::AddCapped(record.SecondsPlayed, std::llround(seconds));
    }
    return record;
}

OverallStats LevelStatsManager::GetOverallStats() const {
    OverallStats stats = LevelStats::ReadOverall(GetScene().GetSettings());
    // Moves are the only overall value that waits in memory; the cleared levels and the streak are
    // stored as soon as they change.
    stats.TotalMoves = LevelStats::AddCapped(stats.TotalMoves, PendingMoves);
    return stats;
}

void LevelStatsManager::OnEnabled() {
    // A Subscription of 0 means not subscribed. The check keeps a second enable from subscribing
    // twice, which would count each event double.
    if (LevelEventStream* stream = LevelEvents.Get(); stream != nullptr && Subscription == 0) {
        Subscription = stream->Subscribe([this](const LevelEvent& event) { OnLevelEvent(event); });
    }
}

void LevelStatsManager::OnDisabled() {
    // Pending counts are stored here, as no more events arrive while disabled to bring about a
    // Flush.
    Flush();
    if (LevelEventStream* stream = LevelEvents.Get(); stream != nullptr && Subscription != 0) {
        stream->Unsubscribe(Subscription);
    }
    // Cleared even when the stream is gone, or the next OnEnabled would take the old number for a
    // live subscription.
    Subscription = 0;
}

// A player of a build before stats has cleared the levels that have a best:
// the count starts from them, once.
void LevelStatsManager::OnStarted() {
    SettingsStore& settings = GetScene().GetSettings();
    const std::string key(LevelStats::LevelsClearedKey);
    const LevelsManager* levels = LevelsMgr.Get();
    // The key itself marks the count as begun. With no cleared level it is not written, so the
    // scan runs again on the next start until a first win creates it.
    if (settings.HasKey(key) || levels == nullptr) {
        return;
    }
    int32_t cleared = 0;
    for (size_t i = 0; i < levels->LevelMetas.size(); ++i) {
        const LevelId id = levels->GetLevelId(static_cast<int32_t>(i));
        if (LevelBestMoves::Get(settings, id) ||
            settings.GetInt(LevelProgressKeys::For(id, LevelStats::Wins), 0) > 0) {
            ++cleared;
        }
    }
    if (cleared > 0) {
        StoreCount(key, cleared, "the levels cleared");
    }
}

std::string LevelStatsManager::Describe(const LevelEvent& event) {
    // Levels are named from 1, so index 4 gives "level 5"; the sum is widened so that the largest
    // index cannot overflow. A negative index stands for a shared level.
    return event.LevelIdx >= 0 ? "level " + std::to_string(int64_t{event.LevelIdx} + 1)
                               : "the shared level";
}

void LevelStatsManager::StoreCount(const std::string& key, int32_t value, const std::string& what) {
    StoredSetting::SetInt(GetScene(), key, value, what);
}

// Undos and seconds are stored under Playing, so this has to run before Playing changes or they
// would go to the wrong level. Moves belong to the overall total and need no level.
void LevelStatsManager::Flush() {
    SettingsStore& settings = GetScene().GetSettings();
    if (PendingMoves > 0) {
        const std::string key(LevelStats::TotalMovesKey);
        StoreCount(key, LevelStats::AddCapped(std::max(settings.GetInt(key, 0), 0), PendingMoves),
                   "the moves made");
    }
    if (Playing.IsSet() && PendingUndos > 0) {
        const std::string key = LevelProgressKeys::For(Playing, LevelStats::Undos);
        StoreCount(key, LevelStats::AddCapped(std::max(settings.GetInt(key, 0), 0), PendingUndos),
                   "the undos of the level");
    }
    const int64_t seconds = std::llround(PendingSeconds);
    if (Playing.IsSet() && seconds > 0) {
        const std::string key = LevelProgressKeys::For(Playing, LevelStats::SecondsPlayed);
        StoreCount(key, LevelStats::AddCapped(std::max(settings.GetInt(key, 0), 0), seconds),
                   "the time played on the level");
        // Only what was stored is taken off, so rounding does not add up over many flushes: 12.6
        // seconds store 13 and leave -0.4, 12.4 store 12 and leave 0.4.
        PendingSeconds -= static_cast<double>(seconds);
    }
    PendingMoves = 0;
    PendingUndos = 0;
}

void LevelStatsManager::CountDayPlayed() {
    const std::optional<CalendarDay> today = GetScene().GetCalendar().Today();
    // Without a date the streak and the last day stay as stored.
    if (!today) {
        return;
    }
    const OverallStats before = LevelStats::ReadOverall(GetScene().GetSettings());
    const auto day = static_cast<int32_t>(
        std::clamp<int64_t>(today->DayNumber(), 0, std::numeric_limits<int32_t>::max()));
    const OverallStats after = LevelStats::WithDayPlayed(before, day);
    // Only changed values are written, so a second attempt on the same day stores nothing here.
    // WithDayPlayed always returns a day, which makes reading it below valid.
    if (after.LastDayPlayed != before.LastDayPlayed) {
        StoreCount(std::string(LevelStats::LastDayKey), *after.LastDayPlayed,
                   "the last day played");
    }
    if (after.CurrentStreak != before.CurrentStreak) {
        StoreCount(std::string(LevelStats::CurrentStreakKey), after.CurrentStreak,
                   "the days played in a row");
    }
    if (after.LongestStreak != before.LongestStreak) {
        StoreCount(std::string(LevelStats::LongestStreakKey), after.LongestStreak,
                   "the longest run of days played");
    }
}

void LevelStatsManager::CountWin(const LevelEvent& event) {
    SettingsStore& settings = GetScene().GetSettings();
    const std::string winsKey = LevelProgressKeys::For(event.Level, LevelStats::Wins);
    const int32_t wins = std::max(settings.GetInt(winsKey, 0), 0);
    // The count before this win is its number from 0: the first win goes to slot 0 and then raises
    // the count to 1. ReadLevel reads up to the count less one, so the moves must use the old
    // value.
    StoreCount(LevelStats::WinMovesKey(event.Level, wins), event.Moves,
               "the moves of a win of " + Describe(event));
    StoreCount(winsKey, LevelStats::AddCapped(wins, 1), "the wins of " + Describe(event));
    // A level adds to the cleared total once. The win count alone would miss levels whose only
    // trace of a win is a best; HadWonBefore covers those and was read when the attempt began, so
    // a best recorded for this win does not hide it.
    if (!HadWonBefore && wins == 0) {
        const std::string key(LevelStats::LevelsClearedKey);
        StoreCount(key, LevelStats::AddCapped(std::max(settings.GetInt(key, 0), 0), 1),
                   "the levels cleared");
    }
    HadWonBefore = true;
}

void LevelStatsManager::OnLevelEvent(const LevelEvent& event) {
    using Kind = LevelEvent::Kind;
    // Time is added before the switch, so the Flush of a win or loss includes the last stretch. A
    // long idle gap counts for at most MaxSecondsBetweenEvents, and a time before the last event
    // counts as 0.
    if (InAttempt && event.Level == Playing) {
        PendingSeconds += std::clamp(event.Time - LastEventTime, 0.0, MaxSecondsBetweenEvents);
    }
    LastEventTime = event.Time;
    switch (event.What) {
    case Kind::Started:
        // After a win or loss InAttempt is false, so starting the same level again counts as an
        // attempt even without NewAttempt.
        if (!event.NewAttempt && InAttempt && event.Level == Playing) {
            break; // the flow entered the level in progress again
        }
        // Runs while Playing still names the previous level. The fraction of a second it leaves is
        // dropped below, so it does not carry over to the new attempt.
        Flush();
        Playing = event.Level;
        // A level without an id has no keys of its own, so its moves, undos and hints are not
        // counted.
        InAttempt = event.Level.IsSet();
        PendingSeconds = 0.0;
        if (InAttempt) {
            SettingsStore& settings = GetScene().GetSettings();
            // Whether this level was won before: a best kept from before stats were.
            HadWonBefore = LevelBestMoves::Get(settings, Playing).has_value();
            const std::string key = LevelProgressKeys::For(Playing, LevelStats::Attempts);
            StoreCount(key, LevelStats::AddCapped(std::max(settings.GetInt(key, 0), 0), 1),
                       "the attempts at " + Describe(event));
            CountDayPlayed();
        }
        break;
    case Kind::Move:
        // A redo replays a move already counted.
        if (InAttempt) {
            PendingMoves = LevelStats::AddCapped(PendingMoves, 1);
        }
        break;
    case Kind::Undo:
        if (InAttempt) {
            PendingUndos = LevelStats::AddCapped(PendingUndos, 1);
        }
        break;
    case Kind::Redo:
    case Kind::Reset:
        break;
    case Kind::HintShown:
        if (InAttempt) {
            const std::string key = LevelProgressKeys::Hints(Playing);
            StoreCount(
                key, LevelStats::AddCapped(std::max(GetScene().GetSettings().GetInt(key, 0), 0), 1),
                "the hints used on " + Describe(event));
            // The hint itself is stored at once; this also writes the moves, undos and time
            // gathered so far.
            Flush();
        }
        break;
    case Kind::Won:
        if (InAttempt && event.Level == Playing) {
            Flush();
            CountWin(event);
            // Ending the attempt keeps a repeated Won, or moves and undos made afterwards, from
            // being counted before the next Started.
            InAttempt = false;
        }
        break;
    case Kind::Lost:
        if (InAttempt && event.Level == Playing) {
            Flush();
            InAttempt = false;
        }
        break;
    case Kind::SharedLevelOpened:
        Flush();
        // Playing keeps its value, but with InAttempt off nothing done on the shared level is
        // added to it.
        InAttempt = false;
        break;
    }
}

} // namespace tintrove

// Reading the stored stats and the day-streak rule.
#include "progress/LevelStats.h"

#include "core/LevelProgressKeys.h"
#include "platform/storage/SettingsStore.h"
#include "progress/LevelBestMoves.h"

#include <algorithm>
#include <limits>

namespace tintrove {

namespace {

// A missing or negative value becomes 0, so a damaged count never lowers a sum or shows below
// zero.
int32_t Count(const SettingsStore& settings, const std::string& key) {
    return std::max(settings.GetInt(key, 0), 0);
}

// Unlike Count, this keeps a stored 0 apart from nothing stored, which matters for day numbers and
// a win's moves.
std::optional<int32_t> Value(const SettingsStore& settings, const std::string& key) {
    const int32_t stored = settings.GetInt(key, -1);
    return stored >= 0 ? std::optional<int32_t>(stored) : std::nullopt;
}

} // namespace

std::string LevelStats::WinMovesKey(const LevelId& level, int32_t winNumber) {
    // The slots form a ring: win number 10 is kept under "win0" again and replaces the moves of
    // win number 0.
    return LevelProgressKeys::For(level, "win" + std::to_string(winNumber % MaxWinsKept));
}

int32_t LevelStats::AddCapped(int32_t a, int64_t b) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(int64_t{a} + b, 0, std::numeric_limits<int32_t>::max()));
}

LevelStatsRecord LevelStats::ReadLevel(const SettingsStore& settings, const LevelId& level) {
    LevelStatsRecord record;
    record.Attempts = Count(settings, LevelProgressKeys::For(level, Attempts));
    record.Wins = Count(settings, LevelProgressKeys::For(level, Wins));
    const int32_t kept = std::min(record.Wins, MaxWinsKept);
    // Win numbers run from 0, so with 13 wins n goes from 3 to 12 and reads slots 3 to 9, then 0
    // to 2, which is oldest first. A slot without a usable value is skipped, so WinMoves can be
    // shorter than the wins kept.
    for (int32_t n = record.Wins - kept; n < record.Wins; ++n) {
        if (const std::optional<int32_t> moves = Value(settings, WinMovesKey(level, n))) {
            record.WinMoves.push_back(*moves);
        }
    }
    record.Best = LevelBestMoves::Get(settings, level);
    record.Hints = Count(settings, LevelProgressKeys::Hints(level));
    record.Undos = Count(settings, LevelProgressKeys::For(level, Undos));
    record.SecondsPlayed = Count(settings, LevelProgressKeys::For(level, SecondsPlayed));
    return record;
}

OverallStats LevelStats::ReadOverall(const SettingsStore& settings) {
    OverallStats stats;
    stats.LevelsCleared = Count(settings, std::string(LevelsClearedKey));
    stats.TotalMoves = Count(settings, std::string(TotalMovesKey));
    stats.CurrentStreak = Count(settings, std::string(CurrentStreakKey));
    stats.LongestStreak =
        std::max(Count(settings, std::string(LongestStreakKey)), stats.CurrentStreak);
    stats.LastDayPlayed = Value(settings, std::string(LastDayKey));
    return stats;
}

OverallStats LevelStats::WithDayPlayed(OverallStats stats, int32_t today) {
    // With day 100 stored, day 103 starts again at 1 and day 101 adds one. A streak of 0 beside a
    // known day, from a missing or damaged value, becomes 1 even on that same day.
    if (!stats.LastDayPlayed || today > *stats.LastDayPlayed + 1 || stats.CurrentStreak == 0) {
        stats.CurrentStreak = 1;
    } else if (today == *stats.LastDayPlayed + 1) {
        stats.CurrentStreak = AddCapped(stats.CurrentStreak, 1);
    }
    // The day only moves forward. After day 100, playing on day 98 leaves 100 stored, so returning
    // to day 100 does not add to the streak a second time.
    if (!stats.LastDayPlayed || today > *stats.LastDayPlayed) {
        stats.LastDayPlayed = today;
    }
    stats.LongestStreak = std::max(stats.LongestStreak, stats.CurrentStreak);
    return stats;
}

} // namespace tintrove

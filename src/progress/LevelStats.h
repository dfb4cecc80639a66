// The player's numbers as stored: per level (under its id) the attempts, the
// wins with the moves of the latest of them, the hints, the undos and the time
// played; overall the levels cleared, the moves made and the streak of days
// played. Every value is one int under its own key, so the store stays
// bounded: a level keeps the moves of its last MaxWinsKept wins only.
#pragma once

#include "core/LevelId.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintrove {

class SettingsStore;

struct LevelStatsRecord {
    int32_t Attempts = 0;
    int32_t Wins = 0;
    // The moves of the latest wins, oldest first (at most MaxWinsKept).
    std::vector<int32_t> WinMoves;
    std::optional<int32_t> Best;
    int32_t Hints = 0;
    int32_t Undos = 0;
    int32_t SecondsPlayed = 0;
};

struct OverallStats {
    int32_t LevelsCleared = 0;
    int32_t TotalMoves = 0;
    int32_t CurrentStreak = 0;
    int32_t LongestStreak = 0;
    // The day number (CalendarDay::DayNumber) of the last day played; nullopt before any.
    std::optional<int32_t> LastDayPlayed;
};

namespace LevelStats {

inline constexpr int32_t MaxWinsKept = 10;

// The per-level values, each "pp_level_{id}_" and the name.
inline constexpr std::string_view Attempts = "attempts";
inline constexpr std::string_view Wins = "wins";
inline constexpr std::string_view Undos = "undos";
inline constexpr std::string_view SecondsPlayed = "time";
// The moves of win number n (from 0) are kept under "win" and n % MaxWinsKept.
std::string WinMovesKey(const LevelId& level, int32_t winNumber);

// The overall values.
inline constexpr std::string_view LevelsClearedKey = "pp_stats_levels_cleared";
inline constexpr std::string_view TotalMovesKey = "pp_stats_total_moves";
inline constexpr std::string_view CurrentStreakKey = "pp_stats_streak";
inline constexpr std::string_view LongestStreakKey = "pp_stats_longest_streak";
inline constexpr std::string_view LastDayKey = "pp_stats_last_day";

// What is stored; a damaged (negative) value reads as none.
LevelStatsRecord ReadLevel(const SettingsStore& settings, const LevelId& level);
OverallStats ReadOverall(const SettingsStore& settings);

// The streak after playing on `today`: the same day keeps it, the next day
// adds one, a later day starts again at one. A day before the last one (a
// clock set back) keeps it too.
OverallStats WithDayPlayed(OverallStats stats, int32_t today);

// Adds without passing the int range, as every count here does.
int32_t AddCapped(int32_t a, int64_t b);

} // namespace LevelStats

} // namespace tintrove

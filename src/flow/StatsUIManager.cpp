// Puts the player's numbers into words.
#include "flow/StatsUIManager.h"

#include "core/LevelsManager.h"
#include "progress/LevelStatsManager.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

namespace tintrove {

namespace {

// Only a count of exactly 1 takes the singular, so 0 reads "0 wins".
std::string Counted(int32_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

void SetText(const Ref<TextLabel>& label, std::string text) {
    if (TextLabel* target = label.Get()) {
        target->Text = std::move(text);
    }
}

} // namespace

// Negative input counts as 0 and gives "0:00". From 3600 seconds on, hours are added: 7509 is 2
// hours, 125 % 60 = 5 minutes and 9 seconds, "2:05:09". Even the largest int32_t fits the buffer.
std::string StatsUIManager::DescribeSeconds(int32_t seconds) {
    const int32_t s = std::max(seconds, 0);
    std::array<char, 32> text{};
    if (s >= 3600) {
        std::snprintf(text.data(), text.size(), "%d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
    } else {
        std::snprintf(text.data(), text.size(), "%d:%02d", s / 60, s % 60);
    }
    return text.data();
}

std::string StatsUIManager::DescribeOverall(const OverallStats& stats) {
    std::string text = Counted(stats.LevelsCleared, "level cleared", "levels cleared") + "\n" +
                       Counted(stats.TotalMoves, "move made", "moves made") + "\n" +
                       Counted(stats.CurrentStreak, "day in a row", "days in a row");
    // The longest streak is named only when it beats the current one: 3 and 5 add "(longest 5)", 5
    // and 5 add nothing.
    if (stats.LongestStreak > stats.CurrentStreak) {
        text += " (longest " + std::to_string(stats.LongestStreak) + ")";
    }
    return text;
}

std::string StatsUIManager::DescribeLevel(const std::string& title, const LevelStatsRecord& stats) {
    std::string text = title + "\n" + Counted(stats.Attempts, "attempt", "attempts") + ", " +
                       Counted(stats.Wins, "win", "wins");
    if (stats.Best) {
        text += ", best " + Counted(*stats.Best, "move", "moves");
    }
    if (!stats.WinMoves.empty()) {
        text += "\nLatest wins:";
        // Walks the list from its end to its start. The condition tests i before lowering it, so
        // the unsigned index stops cleanly after 0, and the entry at 0 gets no comma: 9, 7, 5 is
        // written " 5, 7, 9".
        for (size_t i = stats.WinMoves.size(); i-- > 0;) {
            text += " " + std::to_string(stats.WinMoves[i]) + (i > 0 ? "," : "");
        }
    }
    text += "\n" + Counted(stats.Hints, "hint", "hints") + ", " +
            Counted(stats.Undos, "undo", "undos") + ", played " +
            DescribeSeconds(stats.SecondsPlayed);
    return text;
}

// Without a stats manager both labels keep their text. With one but no current level, the level's
// label is emptied so that the numbers of an earlier level do not linger.
void StatsUIManager::Refresh() {
    const LevelStatsManager* stats = StatsMgr.Get();
    const LevelsManager* levels = LevelsMgr.Get();
    if (stats == nullptr) {
        return;
    }
    SetText(OverallText, DescribeOverall(stats->GetOverallStats()));
    if (levels != nullptr && levels->GetCurLevelId().IsSet()) {
        std::string title = levels->DescribeCurLevel();
        // The cast to unsigned char is needed because toupper is undefined for negative char
        // values, which bytes beyond ASCII can be.
        title[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(title[0])));
        SetText(LevelText, DescribeLevel(title, stats->GetLevelStats(levels->GetCurLevelId())));
    } else {
        SetText(LevelText, "");
    }
}

} // namespace tintrove

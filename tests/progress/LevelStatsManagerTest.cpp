// The stats kept from level events: time played with idle gaps left out, the
// moves of the latest wins only, the days played in a row, and the levels
// cleared counted once each, those of a build before stats included.
#include "progress/LevelStatsManager.h"

#include "core/LevelEvents.h"
#include "core/LevelProgressKeys.h"
#include "core/LevelsManager.h"
#include "platform/scene/Scene.h"
#include "platform/storage/MemorySettingsStore.h"
#include "progress/LevelBestMoves.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tintrove {
namespace {

using Kind = LevelEvent::Kind;

class LevelStatsManagerTest : public ::testing::Test {
protected:
    MemorySettingsStore Store;
    std::unique_ptr<Scene> World;
    LevelsManager* Levels = nullptr;
    LevelEventStream* Events = nullptr;
    LevelStatsManager* Stats = nullptr;

    void Launch() {
        Stats = nullptr;
        World = std::make_unique<Scene>(Store);
        World->GetCalendar().SetToday(CalendarDay{2027, 1, 3});
        World->Build([&](Scene& s) {
            Levels = &s.CreateNode("Levels").AddComponent<LevelsManager>();
            LevelFilesPerStep group;
            for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
                LevelFiles files;
                files.LevelText = {name, "1 1 0 0 1"};
                group.LevelMetas.push_back(files);
            }
            Levels->LevelMetasPerStep = {group};
            Events = &s.CreateNode("Events").AddComponent<LevelEventStream>();
            Events->LevelsMgr = Levels;
            Stats = &s.CreateNode("Stats").AddComponent<LevelStatsManager>();
            Stats->LevelEvents = Events;
            Stats->LevelsMgr = Levels;
        });
        World->RunFrame(0.01f);
    }

    void After(float seconds, Kind what, int32_t moves = 0) {
        World->RunFrame(seconds);
        Events->Raise(what, moves, what == Kind::Started);
    }

    LevelStatsRecord Current() const { return Stats->GetLevelStats(Levels->GetCurLevelId()); }
};

TEST_F(LevelStatsManagerTest, TimePlayedLeavesIdleGapsOut) {
    Launch();
    After(0.0f, Kind::Started);
    After(10.0f, Kind::Move, 1);
    After(500.0f, Kind::Undo, 0); // the phone was put down: a minute counts
    After(5.0f, Kind::Lost, 0);
    EXPECT_EQ(Current().SecondsPlayed, 75);
    After(30.0f, Kind::Move, 1); // after the loss, before a new start: not an attempt's
    EXPECT_EQ(Current().SecondsPlayed, 75);
    EXPECT_EQ(Current().Undos, 1);
    EXPECT_EQ(Stats->GetOverallStats().TotalMoves, 1);
}

TEST_F(LevelStatsManagerTest, OnlyTheLatestWinsKeepTheirMoves) {
    Launch();
    for (int32_t win = 0; win < LevelStats::MaxWinsKept + 2; ++win) {
        After(1.0f, Kind::Started);
        After(1.0f, Kind::Won, 20 + win);
    }
    const LevelStatsRecord stats = Current();
    EXPECT_EQ(stats.Wins, LevelStats::MaxWinsKept + 2);
    EXPECT_EQ(stats.Attempts, LevelStats::MaxWinsKept + 2);
    std::vector<int32_t> latest;
    for (int32_t win = 2; win < LevelStats::MaxWinsKept + 2; ++win) {
        latest.push_back(20 + win);
    }
    EXPECT_EQ(stats.WinMoves, latest);
    // The moves of the twelfth win took the place of the second's: no key grows.
    EXPECT_FALSE(Store.HasKey(LevelProgressKeys::For(Levels->GetCurLevelId(), "win10")));
    EXPECT_EQ(Stats->GetOverallStats().LevelsCleared, 1) << "one level, won many times";
}

TEST_F(LevelStatsManagerTest, DaysPlayedInARow) {
    struct Case {
        std::vector<CalendarDay> Days;
        int32_t Current;
        int32_t Longest;
    };
    const std::vector<Case> cases = {
        {{{2027, 1, 3}}, 1, 1},
        {{{2027, 1, 3}, {2027, 1, 3}}, 1, 1},
        {{{2026, 12, 31}, {2027, 1, 1}, {2027, 1, 2}}, 3, 3},
        {{{2028, 2, 28}, {2028, 2, 29}, {2028, 3, 1}}, 3, 3},
        {{{2027, 1, 1}, {2027, 1, 2}, {2027, 1, 4}}, 1, 2},
        {{{2027, 1, 5}, {2027, 1, 4}}, 1, 1}, // the clock set back breaks nothing
    };
    for (const Case& c : cases) {
        Store.DeleteAll();
        Launch();
        for (const CalendarDay& day : c.Days) {
            World->GetCalendar().SetToday(day);
            After(1.0f, Kind::Started);
        }
        const OverallStats stats = Stats->GetOverallStats();
        EXPECT_EQ(stats.CurrentStreak, c.Current) << c.Days.size() << " days";
        EXPECT_EQ(stats.LongestStreak, c.Longest) << c.Days.size() << " days";
    }
}

TEST_F(LevelStatsManagerTest, LevelsClearedCountEachLevelOnceFromBeforeStatsOn) {
    // Levels a and b were won in a build that kept no stats.
    Store.SetInt(LevelBestMoves::Key(LevelId::Catalogue("a.txt")), 4);
    Store.SetInt(LevelBestMoves::Key(LevelId::Catalogue("b.txt")), 6);
    Store.SetInt("pp_levels_cleared", 2);
    Launch();
    EXPECT_EQ(Stats->GetOverallStats().LevelsCleared, 2);
    ASSERT_EQ(Levels->GetCurLevelId().Text(), "cat.c");
    After(1.0f, Kind::Started);
    After(1.0f, Kind::Won, 3);
    EXPECT_EQ(Stats->GetOverallStats().LevelsCleared, 3);
    After(1.0f, Kind::Started);
    After(1.0f, Kind::Won, 2);
    EXPECT_EQ(Stats->GetOverallStats().LevelsCleared, 3);
    // The count is not made again on the next launch.
    Launch();
    EXPECT_EQ(Stats->GetOverallStats().LevelsCleared, 3);
    EXPECT_EQ(World->GetLog().ErrorCount(), 0u);
}

} // namespace
} // namespace tintrove

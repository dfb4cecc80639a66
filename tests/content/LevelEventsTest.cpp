// The level events of scripted play through the whole game: every move, undo,
// redo, reset and hint the player makes, the win, a retry and a shared level,
// each once and in order; analytics hearing the progression among them, and
// the stats counting exactly what was played.
#include "core/LevelEvents.h"

#include "content/GameScene.h"
#include "core/GameData.h"
#include "core/LevelShareCode.h"
#include "core/LevelsManager.h"
#include "frontends/headless/HeadlessGame.h"
#include "hub/GameState.h"
#include "hub/RefGOManager.h"
#include "platform/scene/Scene.h"
#include "platform/storage/MemorySettingsStore.h"
#include "progress/LevelStatsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tintrove {
namespace {

const std::string DataFolder = std::string(TINTROVE_SOURCE_DIR) + "/data";

// What one event is compared by. NewAttempt defaults to false, so the expected lists can write
// {K::Move, 1} and spell the flag out for Started. The event's level is kept in a list of its own,
// because it is checked separately from the order of events.
struct Heard {
    LevelEvent::Kind What;
    int32_t Moves;
    bool NewAttempt = false;

    friend bool operator==(const Heard&, const Heard&) = default;
    // Lets gtest print a mismatching list readably instead of as raw bytes.
    friend std::ostream& operator<<(std::ostream& out, const Heard& heard) {
        return out << LevelEvent::KindName(heard.What) << ' ' << heard.Moves
                   << (heard.NewAttempt ? " new" : "");
    }
};

constexpr Vec2 Right{1.0f, 0.0f};
constexpr Vec2 Left{-1.0f, 0.0f};

TEST(LevelEventsTest, ScriptedPlayIsHeardOnceInOrderAndCountedInTheStats) {
    MemorySettingsStore store;
    store.SetInt("pp_levels_cleared", 2); // level 3: won in four moves
    store.SetInt("pp_nux_finished", 1);
    const GameData data = LoadGameData(DataFolder);
    HeadlessGame game(store, data, 60, 1);
    game.GetDriver().SetBackgroundSlicesPerFrame(HeadlessGame::AnsweringSlicesPerFrame);
    std::vector<Heard> heard;
    std::vector<LevelId> levels;
    // Subscribed before StartLevel so that the first Started is caught. Both lists grow by one per
    // event, so levels[i] belongs to heard[i] only while they are cleared together; the retries
    // clear heard alone, and both are emptied before the shared level is opened.
    game.GetRefs().LevelEvents->Subscribe([&](const LevelEvent& event) {
        heard.push_back({event.What, event.Moves, event.NewAttempt});
        levels.push_back(event.Level);
    });
    using K = LevelEvent::Kind;

    game.StartLevel();
    game.CloseRulesPopup();
    game.Swipe(0, 1, Right);
    ASSERT_TRUE(game.RunUntilSettled());
    game.RunSeconds(2.0f); // the HUD takes no undo until the merge it made has shown
    game.Undo();
    ASSERT_TRUE(game.RunUntilSettled());
    game.Redo();
    ASSERT_TRUE(game.RunUntilSettled());
    game.Swipe(2, 1, Left);
    ASSERT_TRUE(game.RunUntilSettled());
    game.Reset();
    ASSERT_TRUE(game.RunUntilSettled());
    // PlayHint shows a hint and also plays it, so each turn adds a HintShown and then a Move. The
    // reset has put the count back to 0, and the fourth turn wins at 4.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(game.PlayHint()) << i;
        ASSERT_TRUE(game.RunUntilSettled());
    }
    ASSERT_TRUE(game.RunUntilLevelEndStored());
    // Moves is the count after the event: the first swipe gives 1, the undo 0, the redo 1, the
    // second swipe 2 and the reset 0. A hint leaves the count alone, so each HintShown carries the
    // number of the moves made before it, and Won repeats the last move's 4.
    const std::vector<Heard> won = {
        {K::Started, 0, true}, {K::Move, 1},  {K::Undo, 0},      {K::Redo, 1},
        {K::Move, 2},          {K::Reset, 0}, {K::HintShown, 0}, {K::Move, 1},
        {K::HintShown, 1},     {K::Move, 2},  {K::HintShown, 2}, {K::Move, 3},
        {K::HintShown, 3},     {K::Move, 4},  {K::Won, 4},
    };
    EXPECT_EQ(heard, won);
    for (const LevelId& level : levels) {
        EXPECT_EQ(level.Text(), "cat.Level_0003");
    }
    const LevelStatsManager& stats = *game.GetRefs().Stats;
    const LevelId third = LevelId::Catalogue("Level_0003.txt");
    LevelStatsRecord level = stats.GetLevelStats(third);
    // Still one attempt: the reset in the middle is heard as Reset, without a second Started.
    EXPECT_EQ(level.Attempts, 1);
    EXPECT_EQ(level.Wins, 1);
    EXPECT_EQ(level.WinMoves, std::vector<int32_t>{4});
    EXPECT_EQ(level.Best, 4);
    EXPECT_EQ(level.Hints, 4);
    EXPECT_EQ(level.Undos, 1);
    EXPECT_GT(level.SecondsPlayed, 0);
    OverallStats overall = stats.GetOverallStats();
    EXPECT_EQ(overall.LevelsCleared, 1);
    EXPECT_EQ(overall.TotalMoves, 6) << "two moves, then four after the reset; a redo is none";
    EXPECT_EQ(overall.CurrentStreak, 1);

    // The level-complete retry is a new attempt at the same level.
    heard.clear();
    ASSERT_TRUE(game.Tap("MainCanvas/LevelComplete/Retry"));
    ASSERT_TRUE(game.RunUntil([&] { return game.GetState() == GameState::InGame; }));
    EXPECT_EQ(heard, (std::vector<Heard>{{K::Started, 0, true}}));
    // The retry won again, in six moves this time.
    game.CloseRulesPopup();
    // Cell and direction of each swipe. No hint, undo or reset is used, so all six count and the
    // hint total below must stay at 4.
    const std::vector<std::pair<std::pair<int32_t, int32_t>, Vec2>> retry = {
        {{0, 1}, Right}, {{0, 1}, Left},          {{0, 1}, Right},
        {{2, 1}, Left},  {{1, 0}, {0.0f, -1.0f}}, {{1, 1}, Right}};
    for (const auto& [cell, direction] : retry) {
        game.Swipe(cell.first, cell.second, direction);
        ASSERT_TRUE(game.RunUntilSettled());
    }
    ASSERT_TRUE(game.RunUntilLevelEndStored());
    // The record was copied out above, so it has to be fetched again to see the second win.
    level = stats.GetLevelStats(third);
    EXPECT_EQ(level.Attempts, 2);
    EXPECT_EQ(level.Wins, 2);
    // Wins are listed in the order played, while Best keeps the lowest: 6 after 4 leaves it at 4.
    EXPECT_EQ(level.WinMoves, (std::vector<int32_t>{4, 6}));
    EXPECT_EQ(level.Best, 4);
    EXPECT_EQ(level.Hints, 4);
    overall = stats.GetOverallStats();
    // Counts levels, not wins: the same level won twice is still one. The moves do add up, 6 from
    // the first attempt and 6 from the retry.
    EXPECT_EQ(overall.LevelsCleared, 1);
    EXPECT_EQ(overall.TotalMoves, 12);
    heard.clear();
    ASSERT_TRUE(game.Tap("MainCanvas/LevelComplete/Retry"));
    ASSERT_TRUE(game.RunUntil([&] { return game.GetState() == GameState::InGame; }));

    // A shared level opened in play: opened, then started afresh under its own id.
    heard.clear();
    levels.clear();
    // The code is made from the level being played, so the board is a known good one and what
    // differs is the id it is opened under.
    const std::string code =
        LevelShareCode::Make(*game.GetRefs().Hub->LevelsMgr->GetLevelMetadata(), {});
    ASSERT_TRUE(game.OpenShareCode(code));
    EXPECT_EQ(heard, (std::vector<Heard>{{K::SharedLevelOpened, 0}, {K::Started, 0, true}}));
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].GetSource(), LevelId::Source::SharedCode);
    // The opening and the start must name the same level, or listeners would file them apart.
    EXPECT_EQ(levels[1], levels[0]);

    std::vector<std::string> analytics;
    for (const ProgressionEvent& event : game.GetScene().GetAnalytics().GetEvents()) {
        analytics.push_back(std::to_string(static_cast<int>(event.Status)) + " " + event.Name);
    }
    // Status 1 goes with each start and 2 with each win: start and win, the retry's start and win,
    // the second retry's start, then the shared level's start. Moves, undos, hints and the opening
    // of the code leave no entry.
    EXPECT_EQ(analytics,
              (std::vector<std::string>{"1 Level_0003", "2 Level_0003", "1 Level_0003",
                                        "2 Level_0003", "1 Level_0003",
                                        "1 Level_Shared_" + std::string(levels[0].GetName())}));
}

TEST(LevelEventsTest, AnalyticsKeepsItsNewestEventsOnly) {
    Analytics analytics;
    // Five more than fit, so Level_0 to Level_4 fall out and Level_5 becomes the oldest one kept.
    for (size_t i = 0; i < Analytics::MaxEvents + 5; ++i) {
        analytics.AddProgressionEvent(ProgressionStatus::Fail, "Level_" + std::to_string(i));
    }
    ASSERT_EQ(analytics.GetEvents().size(), Analytics::MaxEvents);
    EXPECT_EQ(analytics.GetDroppedCount(), 5u);
    EXPECT_EQ(analytics.GetEvents().front().Name, "Level_5");
    EXPECT_EQ(analytics.GetEvents().back().Name,
              "Level_" + std::to_string(Analytics::MaxEvents + 4));
}

} // namespace
} // namespace tintrove

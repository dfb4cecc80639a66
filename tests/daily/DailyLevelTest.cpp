/*
 * Tests the daily puzzle from its date string to a proven level. Dates go through ParseDailyDate,
 * and MakeDailyLevel turns a date into an optional level, which is empty when the draws its budget
 * allows give no proof. MadeAheadDailyLevel covers such a day by picking from a prepared list,
 * which ParseMadeAheadLevels reads from text. Drawn and prepared levels meet the same check: first
 * the consistency scan, then conversion to a SolverLevel, then a full solve whose solution length
 * must equal BestMovesCount.
 */
#include "daily/DailyLevel.h"

#include "core/LevelText.h"
#include "core/Palette.h"
#include "solver/LevelConsistency.h"
#include "solver/Solver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>

namespace tintrove {
namespace {

// Writes the whole level, grids, best count and mixing rules included, so one string comparison
// catches a change in either grid, the count or the rules.
std::string Text(const LevelMetadata& level) {
    return WriteLevelText(level.GridXSize, level.GridYSize, level.StartGridData, level.EndGridData,
                          level.BestMovesCount, level.MixingRules);
}

TEST(DailyLevelTest, DatesReadOnlyInFullAndOnlyWhenTheyExist) {
    EXPECT_EQ(ParseDailyDate("2027-01-03"), (DailyDate{2027, 1, 3}));
    EXPECT_EQ(ParseDailyDate("2028-02-29"), (DailyDate{2028, 2, 29}));
    // Several of these are ten characters long like a real date, such as "20270-1-03" and
    // "+027-01-03", so a length check alone would let them through. 2027-02-29 fails because 2027
    // is no leap year, while 2028-02-29 above passes.
    for (const char* bad : {"", "2027-1-03", "2027-01-3", "27-01-03", "2027/01/03", "2027-13-01",
                            "2027-00-10", "2027-02-29", "2027-04-31", "0000-01-01", "2027-01-03 ",
                            " 2027-01-03", "+027-01-03", "2027-0a-03", "20270-1-03"}) {
        EXPECT_FALSE(ParseDailyDate(bad)) << bad;
    }
}

// The day's level is the same on every build: these texts were made once and
// must never change, or players on different builds would get different levels.
TEST(DailyLevelTest, FixedDatesMakeTheirGoldenLevels) {
    // Each text holds the two sizes, the start cells, the end cells, the best count, then the
    // number of mixing rules and three colours per rule. The first reads 3 3, then 9 + 9 cells,
    // then 10 moves and 0 rules; the second has 16 + 16 cells, 17 moves and 1 rule.
    const std::pair<DailyDate, const char*> golden[] = {
        {{2027, 1, 3},
         "3 3 4176799999 2404454655 1967104511 2404454655 1967104511 2404454655 1967104511 "
         "2404454655 2404454655 2404454655 2404454655 4176799999 2404454655 2404454655 1967104511 "
         "2404454655 1967104511 1967104511 10 0"},
        {{2027, 3, 19},
         "4 4 3745729535 3745729535 3745729535 1967104511 4176799999 1967104511 3745729535 "
         "1967104511 3745729535 3745729535 1967104511 3745729535 1967104511 3745729535 1967104511 "
         "1967104511 1967104511 1967104511 1967104511 1967104511 1967104511 1967104511 1967104511 "
         "3745729535 3745729535 3745729535 3745729535 3745729535 4176799999 3745729535 3745729535 "
         "3745729535 17 1 3745729535 4176799999 4271885055"},
        {{2028, 2, 29},
         "3 3 4292361215 158269439 4292361215 4292361215 158269439 158269439 4292361215 158269439 "
         "4292361215 4292361215 4292361215 4292361215 158269439 4292361215 4292361215 158269439 "
         "158269439 158269439 9 0"},
        {{2030, 12, 31},
         "3 3 4176799999 4292361215 4292361215 4176799999 158269439 4292361215 4176799999 "
         "4176799999 3745729535 4176799999 4292361215 4292361215 4176799999 4292361215 1967104511 "
         "4176799999 4176799999 1967104511 7 1 3745729535 158269439 1967104511"},
    };
    for (const auto& [date, text] : golden) {
        const std::optional<DailyLevel> daily = MakeDailyLevel(date);
        ASSERT_TRUE(daily) << date.Year << '-' << date.Month << '-' << date.Day;
        EXPECT_EQ(Text(daily->Level), text) << daily->Id.Text();
        EXPECT_EQ(daily->Id, LevelId::Daily(date.Year, date.Month, date.Day));
    }
}

// A run of days: each level adds up, keeps to the palette, and its best count
// is the optimum a search without the daily budget proves.
TEST(DailyLevelTest, EveryDayOfARunProvesTheOptimumItClaims) {
    // Counts the days for which no level was drawn. They skip the checks below, so the limit after
    // the loop keeps at least 12 of the 14 days checked.
    int madeAhead = 0;
    for (int32_t day = 1; day <= 14; ++day) {
        const DailyDate date{2027, 2, day};
        const std::optional<DailyLevel> daily = MakeDailyLevel(date);
        if (!daily) {
            ++madeAhead;
            continue;
        }
        const LevelMetadata& level = daily->Level;
        EXPECT_TRUE(FindLevelInconsistencies(level).empty()) << daily->Id.Text();
        for (const auto& grid : {level.StartGridData, level.EndGridData}) {
            for (const auto& column : grid) {
                for (const uint32_t ring : column) {
                    // Zero is an empty cell and has no palette entry, so it is let through before
                    // the lookup.
                    EXPECT_TRUE(ring == 0 || FindPaletteColor(ring)) << daily->Id.Text();
                }
            }
        }
        std::string error;
        const std::optional<SolverLevel> model = SolverLevel::FromMetadata(level, error);
        ASSERT_TRUE(model) << error;
        const SolveResult proof = SolveLevel(*model);
        // Asserted before the length is compared, because a solution's length means nothing unless
        // the search settled on solvable.
        ASSERT_EQ(proof.Verdict, SolveVerdict::Solvable) << daily->Id.Text();
        EXPECT_EQ(static_cast<int32_t>(proof.Solution.size()), level.BestMovesCount)
            << daily->Id.Text();
        EXPECT_GE(level.BestMovesCount, DailyBudget{}.MinMoves);
    }
    // Most days are drawn, not made ahead.
    EXPECT_LE(madeAhead, 2);
}

TEST(DailyLevelTest, ADayWithoutAProofGetsALevelMadeAheadPickedByItsDate) {
    DailyBudget none;
    // With no draws allowed there is no candidate to prove, which forces the empty result whatever
    // the date.
    none.Draws = 0;
    const DailyDate date{2027, 3, 9};
    EXPECT_FALSE(MakeDailyLevel(date, none));

    std::vector<LevelMetadata> madeAhead;
    for (int32_t day = 1; day <= 3; ++day) {
        madeAhead.push_back(MakeDailyLevel({2026, 12, day})->Level);
    }
    const std::optional<DailyLevel> first = MadeAheadDailyLevel(date, madeAhead);
    ASSERT_TRUE(first);
    // A draw number of -1 marks a level taken from the list. The id below still carries the
    // requested day, not the December day the level was made for.
    EXPECT_EQ(first->Draw, -1);
    EXPECT_EQ(first->Id.Text(), "day.2027-03-09");
    EXPECT_EQ(MadeAheadDailyLevel(date, madeAhead)->Level, first->Level);
    EXPECT_FALSE(MadeAheadDailyLevel(date, {}));
    // 30 February is refused even though the list has levels to offer.
    EXPECT_FALSE(MadeAheadDailyLevel({2027, 2, 30}, madeAhead));
}

// The levels that stand in for a day without a proof are proven too, and a
// made-ahead file with a line that is no level is refused, naming the line.
TEST(DailyLevelTest, TheShippedLevelsMadeAheadProveTheirOptimum) {
    std::ifstream file(std::string(TINTROVE_SOURCE_DIR) + "/data/Levels/DailyMadeAhead.txt");
    ASSERT_TRUE(file);
    // The extra parentheses around the first iterator stop this line from being parsed as a
    // function declaration.
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    std::string error;
    const std::optional<std::vector<LevelMetadata>> levels = ParseMadeAheadLevels(text, error);
    ASSERT_TRUE(levels) << error;
    EXPECT_GE(levels->size(), 3u);
    for (const LevelMetadata& level : *levels) {
        EXPECT_TRUE(FindLevelInconsistencies(level).empty()) << Text(level);
        std::string modelError;
        const std::optional<SolverLevel> model = SolverLevel::FromMetadata(level, modelError);
        ASSERT_TRUE(model) << modelError;
        const SolveResult proof = SolveLevel(*model);
        ASSERT_EQ(proof.Verdict, SolveVerdict::Solvable) << Text(level);
        EXPECT_EQ(static_cast<int32_t>(proof.Solution.size()), level.BestMovesCount) << Text(level);
    }

    // The + 1 keeps the newline, so the pieces joined below stay on separate lines.
    const std::string firstLine = text.substr(0, text.find('\n') + 1);
    // The blank line between the two copies is skipped, neither counted as a level nor refused,
    // and the repeated level is kept: two levels, not one.
    EXPECT_EQ(ParseMadeAheadLevels(firstLine + "\n" + firstLine, error)->size(), 2u);
    EXPECT_FALSE(ParseMadeAheadLevels(firstLine + "3 3 red\n", error));
    EXPECT_TRUE(error.starts_with("line 2: malformed level text")) << error;
}

} // namespace
} // namespace tintrove

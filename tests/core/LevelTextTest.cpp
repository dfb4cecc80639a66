// Reading and writing level texts: the token rules, the grammar's edge cases,
// writer-reader round trips and malformed texts with the token at fault.
#include "core/LevelText.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tintrove {
namespace {

constexpr uint32_t Red = 4278190335u;
constexpr uint32_t Blue = 65535u;
constexpr uint32_t Magenta = 4278255615u;

// The designer's example: red and blue on the first row, magenta there in the
// finished picture, one rule red + blue -> magenta.
const std::string ExampleText =
    "2 2 4278190335 65535 0 0 4278255615 4278255615 0 0 1 1 4278190335 65535 4278255615";

// Grids are indexed [x][y], so each inner list is a column read downwards, while the level text
// runs along the rows. In the example, {{Red, 0}, {Blue, 0}} is the text's red, blue, 0, 0.
LevelMetadata Level(int32_t x, int32_t y, LevelGrid start, LevelGrid end, int32_t best,
                    std::vector<ColorMixingRule> rules = {}) {
    LevelMetadata m;
    m.GridXSize = x;
    m.GridYSize = y;
    m.StartGridData = std::move(start);
    m.EndGridData = std::move(end);
    m.BestMovesCount = best;
    m.MixingRules = std::move(rules);
    return m;
}

LevelMetadata ExampleLevel() {
    return Level(2, 2, {{Red, 0}, {Blue, 0}}, {{Magenta, 0}, {Magenta, 0}}, 1,
                 {{Red, Blue, Magenta}});
}

std::string Write(const LevelMetadata& m) {
    return WriteLevelText(m.GridXSize, m.GridYSize, m.StartGridData, m.EndGridData,
                          m.BestMovesCount, m.MixingRules);
}

// The assertion keeps GetMetadata from being called on a failed result, but it leaves just this
// helper: the calling loop goes on with its next case, and the caller's SCOPED_TRACE tells which
// one failed.
void ExpectReads(const std::string& text, const LevelMetadata& expected) {
    const LevelParseResult result = ParseLevelText(text);
    ASSERT_TRUE(result.IsOk()) << result.GetError().What << " at " << result.GetError().TokenPos;
    EXPECT_EQ(result.GetMetadata(), expected);
}

TEST(LevelTextTest, ReadsTheGrammarsEdgeCases) {
    const LevelMetadata emptyOneByOne = Level(1, 1, {{0}}, {{0}}, 5);
    struct Case {
        const char* Name;
        std::string Text;
        LevelMetadata Expected;
    };
    // Only the space separates tokens. "2 1 1\n2 3 4 5 6" thus has seven, the third being "1\n2",
    // which is no number and so an empty cell; 3 is the second start cell, 4 and 5 are the end
    // cells and 6 is the best count. A cell that is not an unsigned 32-bit number reads as 0
    // without an error, while a tab or line break at the edge of a number is tolerated.
    const Case cases[] = {
        {"stops after the best count", "1 1 0 0 5", emptyOneByOne},
        {"empty rule block", "1 1 0 0 5 0", emptyOneByOne},
        {"the example", ExampleText, ExampleLevel()},
        {"runs of spaces and spaces at both ends",
         "   2  2 4278190335   65535 0 0 4278255615 4278255615 0 0 1 1 4278190335 65535 "
         "4278255615   ",
         ExampleLevel()},
        {"ends in a line break", ExampleText + "\n", ExampleLevel()},
        {"ends in CR LF", ExampleText + "\r\n", ExampleLevel()},
        {"tabs and signs stay inside their token", "\t+1 1\t +7 0 -0 0",
         Level(1, 1, {{7}}, {{0}}, 0)},
        {"words, negatives and too-big cells are empty, later tokens keep their place",
         "2 1 red -5 7 4294967296 3", Level(2, 1, {{0}, {0}}, {{7}, {0}}, 3)},
        {"a line break joins two cells and shifts everything after it", "2 1 1\n2 3 4 5 6",
         Level(2, 1, {{0}, {3}}, {{4}, {5}}, 6)},
        {"x varies fastest, y outer", "3 2 1 2 3 4 5 6 0 0 0 0 0 0 9",
         Level(3, 2, {{1, 4}, {2, 5}, {3, 6}}, {{0, 0}, {0, 0}, {0, 0}}, 9)},
        {"width 0", "0 3 7 0", Level(0, 3, {}, {}, 7)},
        {"height 0 keeps its columns", "3 0 7 0", Level(3, 0, {{}, {}, {}}, {{}, {}, {}}, 7)},
        {"tokens after the last rule are ignored", "1 1 5 6 2 1 1 2 3 junk 99",
         Level(1, 1, {{5}}, {{6}}, 2, {{1, 2, 3}})},
        {"rules in text order", "1 1 0 0 4 2 1 2 3 4 5 6",
         Level(1, 1, {{0}}, {{0}}, 4, {{1, 2, 3}, {4, 5, 6}})},
        {"largest cell value", "1 1 4294967295 4294967295 -3",
         Level(1, 1, {{4294967295u}}, {{4294967295u}}, -3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ExpectReads(c.Text, c.Expected);
    }
}

TEST(LevelTextTest, WritesOneLineWithTheRuleCountAlwaysPresent) {
    EXPECT_EQ(Write(Level(1, 1, {{0}}, {{0}}, 5)), "1 1 0 0 5 0");
    EXPECT_EQ(Write(ExampleLevel()), ExampleText);
    EXPECT_EQ(Write(Level(0, 0, {}, {}, -1)), "0 0 -1 0");

    // Grids larger than the board are fine: only the board's part is written.
    EXPECT_EQ(WriteLevelText(1, 1, {{7, 8}, {9}}, {{1, 2}}, 3, std::vector<ColorMixingRule>{}),
              "1 1 7 1 3 0");

    const LevelMetadata level = ExampleLevel();
    // The writer also takes rules in their four-byte colour form and must give the same text as
    // for packed ones.
    const std::vector<ColorMixingRuleColor32> unpacked = {
        ColorMixingRuleColor32(level.MixingRules[0])};
    EXPECT_EQ(WriteLevelText(level.GridXSize, level.GridYSize, level.StartGridData,
                             level.EndGridData, level.BestMovesCount, unpacked),
              ExampleText);
}

TEST(LevelTextTest, WrittenTextReadsBackEqual) {
    // A best count may be negative down to the smallest int32_t, written as -2147483647 - 1
    // because 2147483648 alone does not fit an int. The boards of width 0 and height 0 tell apart
    // no columns at all from columns without rows.
    const LevelMetadata records[] = {
        ExampleLevel(),
        Level(1, 1, {{0}}, {{0}}, 5),
        Level(0, 0, {}, {}, 0),
        Level(0, 4, {}, {}, 9999),
        Level(2, 0, {{}, {}}, {{}, {}}, -2147483647 - 1),
        Level(3, 2, {{1, 0}, {0, 4294967295u}, {7, 8}}, {{0, 0}, {Red, Blue}, {Magenta, 0}}, 12,
              {{Red, Blue, Magenta}, {0, 0, 0}, {4294967295u, 1, 2}}),
    };
    for (const LevelMetadata& record : records) {
        const std::string text = Write(record);
        SCOPED_TRACE(text);
        // The reader skips runs of spaces and spaces at the end, so reading back would not notice
        // them; they are looked for in the text itself.
        EXPECT_EQ(text.find("  "), std::string::npos);
        EXPECT_NE(text.back(), ' ');
        ExpectReads(text, record);
    }
}

TEST(LevelTextTest, MalformedTextsNameTheTokenAtFault) {
    struct Case {
        std::string Text;
        std::string What;
        // Token positions count from 0. When the text stops too early the position is the number
        // of tokens there are: "2 1 5" ends inside the start grid at 3. Otherwise it is the index
        // of the token at fault.
        uint64_t TokenPos;
    };
    // When the text ends early, "before" means that no token of the part was there and "inside"
    // that some were, as with one of the two cells of a 2 x 1 start grid. Rule colours are read
    // strictly, unlike cells, so -2 or a word there is an error. A size of 2147483648 overflows
    // and counts as not an integer.
    const Case cases[] = {
        {"", "text ends before GridXSize", 0},
        {"   ", "text ends before GridXSize", 0},
        {"two 1 0 0 5", "GridXSize is not an integer", 0},
        {"2147483648 1 0 0 5", "GridXSize is not an integer", 0},
        {"-1 2 5", "negative GridXSize", 0},
        {"2", "text ends before GridYSize", 1},
        {"2 2.5 5", "GridYSize is not an integer", 1},
        {"2 -1 5", "negative GridYSize", 1},
        {"2 1", "text ends before the start grid", 2},
        {"2 1 5", "text ends inside the start grid", 3},
        {"1 1 5", "text ends before the end grid", 3},
        {"2 1 5 5 6", "text ends inside the end grid", 5},
        {"1 1 0 0", "text ends before BestMovesCount", 4},
        {"1 1 0 0 best", "BestMovesCount is not an integer", 4},
        {"1 1 0 0 5\n1 1 2 3", "BestMovesCount is not an integer", 4},
        {"1 1 0 0 5 many", "rule count is not an integer", 5},
        {"1 1 0 0 5 -1", "negative rule count", 5},
        {"1 1 0 0 5 1", "text ends before the rules", 6},
        {"1 1 0 0 5 2 1 2 3 4 5", "text ends inside the rules", 11},
        {"1 1 0 0 5 200 1 2 3", "text ends inside the rules", 9},
        {"1 1 0 0 5 1 1 -2 3", "rule colour is not an unsigned integer", 7},
        {"1 1 0 0 5 1 1 2 red", "rule colour is not an unsigned integer", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.Text + "\"");
        const LevelParseResult result = ParseLevelText(c.Text);
        ASSERT_FALSE(result.IsOk());
        EXPECT_EQ(result.GetError().What, c.What);
        EXPECT_EQ(result.GetError().TokenPos, c.TokenPos);
    }
}

// A size, rule count or best count beyond what the game takes is refused as
// soon as its token is read, whatever follows it, so nothing is allocated for it.
TEST(LevelTextTest, CountsBeyondTheGamesLimitsAreRefusedAtTheirToken) {
    struct Case {
        std::string Text;
        std::string What;
        uint64_t TokenPos;
    };
    // "1 32000" is refused for its height although no cells follow, and a million rules are
    // refused at token 5 and not at token 9, where the text ends. So the limit is tested before
    // the tokens that should follow are looked for. In the table above, 200 rules are within the
    // limit and do get that later error.
    const Case cases[] = {
        {"17 1 5", "GridXSize 17 is more than the 16 columns the game takes", 0},
        {"1048577 0 5 0", "GridXSize 1048577 is more than the 16 columns the game takes", 0},
        {"0 2147483647 5 0", "GridYSize 2147483647 is more than the 16 rows the game takes", 1},
        {"0 21474837 0 0", "GridYSize 21474837 is more than the 16 rows the game takes", 1},
        {"1 32000", "GridYSize 32000 is more than the 16 rows the game takes", 1},
        {"1 1 0 0 1431655765",
         "BestMovesCount 1431655765 is more than the 9999 moves the game takes", 4},
        {"1 1 0 0 5 257", "rule count 257 is more than the 256 rules the game takes", 5},
        {"1 1 0 0 5 1000000 1 2 3", "rule count 1000000 is more than the 256 rules the game takes",
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.Text + "\"");
        const LevelParseResult result = ParseLevelText(c.Text);
        ASSERT_FALSE(result.IsOk());
        EXPECT_EQ(result.GetError().Fault, LevelParseError::Kind::BeyondLimits);
        EXPECT_EQ(result.GetError().What, c.What);
        EXPECT_EQ(result.GetError().TokenPos, c.TokenPos);
        EXPECT_EQ(DescribeLevelParseError(result.GetError()),
                  "level beyond the game's limits: " + c.What + " (token " +
                      std::to_string(c.TokenPos) + ")");
    }
    // The largest board, best count and rule list the game takes still read.
    const LevelGrid empty(16, std::vector<uint32_t>(16, 0));
    // Both grids are the same sixteen columns of sixteen empty cells. The sizes and counts sit
    // exactly on their limits, so a comparison off by one would fail here.
    const std::vector<ColorMixingRule> rules(256, ColorMixingRule(1, 2, 3));
    const std::string largest = WriteLevelText(16, 16, empty, empty, 9999, rules);
    EXPECT_TRUE(ParseLevelText(largest).IsOk());
}

TEST(LevelTextTest, WriterRefusesRecordsNoReaderCouldTakeBack) {
    const std::vector<ColorMixingRule> none;
    EXPECT_THROW(WriteLevelText(-1, 1, {}, {}, 0, none), std::invalid_argument);
    // The start grid lacks its second column, and in the next line the end grid's only column
    // lacks its second row. Larger grids are cut to the board, smaller ones are refused.
    EXPECT_THROW(WriteLevelText(2, 1, {{0}}, {{0}, {0}}, 0, none), std::invalid_argument);
    EXPECT_THROW(WriteLevelText(1, 2, {{0, 0}}, {{0}}, 0, none), std::invalid_argument);
    EXPECT_THROW(WriteLevelText(2000000, 0, {}, {}, 0, none), std::invalid_argument);
    // One move above the limit on an otherwise writable level: the writer keeps the same upper
    // bound as the reader.
    EXPECT_THROW(WriteLevelText(1, 1, {{0}}, {{0}}, 10000, none), std::invalid_argument);
}

} // namespace
} // namespace tintrove

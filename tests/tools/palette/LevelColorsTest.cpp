// The colour rule a level keeps: which colours a level shows, and the line a
// clash gives for each vision that cannot tell two of them apart.
#include "palette/LevelColors.h"

#include "core/LevelText.h"

#include <gtest/gtest.h>

#include <string>

namespace tintrove {
namespace {

// The text runs width, height, start cells, end cells, best move count, rule count and then three
// colours a rule, so "1 2" in the first test means one best move and two rules.
LevelMetadata Level(const std::string& text) {
    return ParseLevelText(text).GetMetadata();
}

TEST(LevelColorsTest, ALevelShowsItsStartEndAndRuleColoursOnce) {
    // Red and blue rings, a purple end, and a rule that could make brown.
    const LevelMetadata level =
        Level("2 1 3745729535 158269439 1967104511 1967104511 1 2 3745729535 158269439 "
              "1967104511 3745729535 2177464063 2404454655");
    // The list is ascending by packed value without repeats: 3745729535 is a start ring and a
    // source of both rules yet stands once, while 2177464063 and 2404454655 appear in the second
    // rule alone and still count.
    EXPECT_EQ(LevelColors(level), (std::vector<uint32_t>{158269439u, 1967104511u, 2177464063u,
                                                         2404454655u, 3745729535u}));
    // Zero marks an empty cell and is no colour, so this level has a single colour and no pair to
    // return.
    EXPECT_FALSE(
        ClosestColorPair(LevelColors(Level("2 1 3745729535 0 3745729535 0 0 0")), Vision::Normal));
}

TEST(LevelColorsTest, EachVisionThatConfusesTwoColoursGivesALine) {
    struct Case {
        const char* Name;
        std::string Text;
        std::vector<std::string> Clashes;
    };
    const Case cases[] = {
        {"colours of the shipped palette",
         "2 2 3745729535 4292361215 3745729535 4292361215 4119266047 4119266047 4119266047 "
         "4119266047 2 1 3745729535 4292361215 4119266047",
         {}},
        {"pure green and yellow",
         "2 1 16711935 4294902015 16711935 4294902015 0 0",
         {"colours 00FF00 and FFFF00 look alike under protanopia: they differ by 4.1 "
          "(CIEDE2000), at least 12 needed",
          "colours 00FF00 and FFFF00 look alike under deuteranopia: they differ by 8.7 "
          "(CIEDE2000), at least 12 needed"}},
        {"a rule's mix close to a ring's colour",
         "2 1 4278190335 65535 4278255615 4278255615 1 1 4278190335 65535 4261478399",
         {"colours FE00FF and FF00FF look alike to normal vision: they differ by 0.2 "
          "(CIEDE2000), at least 20 needed",
          "colours FE00FF and FF00FF look alike under protanopia: they differ by 0.1 "
          "(CIEDE2000), at least 12 needed",
          "colours FE00FF and FF00FF look alike under deuteranopia: they differ by 0.2 "
          "(CIEDE2000), at least 12 needed",
          "colours FE00FF and FF00FF look alike under tritanopia: they differ by 0.1 "
          "(CIEDE2000), at least 12 needed"}},
    };
    // Whole lists are compared, so the order of the visions, the rounding to one decimal and the
    // absence of further lines are all held. Pure green and yellow give no line for normal vision,
    // and FE00FF comes in only as the mix of a rule.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(FindColorClashes(Level(c.Text)), c.Clashes);
    }
}

} // namespace
} // namespace tintrove

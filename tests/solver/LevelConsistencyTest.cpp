// A level's data must add up before it is searched: a cell of end layout per
// ring, end colours that exist or can be made, untouched colours kept.
#include "solver/LevelConsistency.h"

#include "TestLevel.h"

#include <gtest/gtest.h>

namespace tintrove {
namespace {

using testlevel::Level;

TEST(LevelConsistencyTest, FindsEachWayALevelCannotAddUp) {
    struct Case {
        const char* Name;
        LevelMetadata Level;
        std::vector<std::string> Problems;
    };
    const Case cases[] = {
        {"mixes into its end colours", Level("R G R G", "Y Y Y Y", {"R+G=Y"}), {}},
        {"a chain of mixes", Level("R G B", "W W W", {"R+G=Y", "Y+B=W"}), {}},
        {"a cell short",
         Level("R R R", "R R ."),
         {"3 rings but 2 end-layout cells: every ring ends in a destination",
          "colour 4278190335 has 3 rings, no rule changes it, but 2 end-layout cells"}},
        {"an end colour nothing makes",
         Level("R B", "M M"),
         {"end colour 4278255615 is neither a start colour nor made by the rules",
          "colour 65535 has no destination and no rule changes it",
          "colour 4278190335 has no destination and no rule changes it"}},
        {"an empty board", Level(". .", ". ."), {"no rings on the board"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(FindLevelInconsistencies(c.Level), c.Problems);
    }
}

} // namespace
} // namespace tintrove

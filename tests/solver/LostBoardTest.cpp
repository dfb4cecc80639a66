// Boards proved lost without a search, and boards that look alike but are not
// proved: the proof must hold only where no win is left.
#include "solver/LostBoard.h"
#include "solver/Solver.h"

#include "TestLevel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tintrove {
namespace {

using testlevel::Level;

TEST(LostBoardTest, ProvedLostOnlyWhereNoWinIsLeft) {
    struct Case {
        const char* Name;
        LevelMetadata Level;
        std::vector<ModelMove> Moves;
        bool Lost;
    };
    const ModelMove redOntoGreen{1, 0, ModelDirection::Right};
    const Case cases[] = {
        // Stacking the reds and the greens wins; a red on a green makes two
        // yellows, which pair with nothing and which no destination takes.
        {"before the mix", Level("R R G G", "R R G G", {"R+G=Y"}), {}, false},
        {"after the mix", Level("R R G G", "R R G G", {"R+G=Y"}), {redOntoGreen}, true},
        {"the mix is what a destination waits for", Level("R R G G", "Y Y Y Y", {"R+G=Y"}),
         {redOntoGreen}, false},
        {"the mix pairs with another colour", Level("R R G G", "R R G G", {"R+G=Y", "Y+R=B"}),
         {redOntoGreen}, false},
        // The magenta destination needs the one yellow with the blue; a red on
        // the yellow turns it cyan, and no rule makes yellow again.
        {"the colour a destination needs can still be made",
         Level("R R Y B", "R R M M", {"Y+B=M", "R+Y=C"}), {}, false},
        {"the colour a destination needs can no longer be made",
         Level("R R Y B", "R R M M", {"Y+B=M", "R+Y=C"}), {redOntoGreen}, true},
        // No mix here merges again, so every stack stays one colour and the
        // reds' destination needs three reds at once; the third red on a
        // green turns cyan, while the yellow the other destination waits for
        // can still be made.
        {"enough of a colour no rule makes",
         Level("R R R G G G B", "R R R Y Y G G", {"G+B=Y", "R+G=C"}), {}, false},
        {"too few of a colour no rule makes",
         Level("R R R G G G B", "R R R Y Y G G", {"G+B=Y", "R+G=C"}),
         {{2, 0, ModelDirection::Right}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string error;
        const std::optional<SolverLevel> level = SolverLevel::FromMetadata(c.Level, error);
        ASSERT_TRUE(level) << error;
        BoardModel board(*level);
        board.CollectFinishedStacks();
        for (const ModelMove& move : c.Moves) {
            ASSERT_EQ(board.Play(move), MoveOutcome::Rested);
        }
        EXPECT_EQ(IsProvedLost(board), c.Lost);
        const SolveResult result = SolvePosition(board);
        if (c.Lost) {
            // Said at once, with the reason, before any state is opened.
            EXPECT_EQ(result.Verdict, SolveVerdict::Unsolvable);
            EXPECT_EQ(result.Expanded, 0u);
            EXPECT_FALSE(result.Reason.empty());
        } else {
            EXPECT_NE(result.Verdict, SolveVerdict::Undecided);
        }
    }
}

} // namespace
} // namespace tintrove

// The rules model on its own: the worked examples of stacks landing, merging
// and sending rings back, move legality, and the collection pass.
#include "solver/BoardModel.h"

#include "TestLevel.h"

#include <gtest/gtest.h>

#include <string>

namespace tintrove {
namespace {

using testlevel::Color;
using testlevel::Level;

SolverLevel Model(const LevelMetadata& metadata) {
    std::string error;
    std::optional<SolverLevel> level = SolverLevel::FromMetadata(metadata, error);
    EXPECT_TRUE(level) << error;
    return level ? *level : SolverLevel{};
}

// The stack of cell (x, y) as colour letters, bottom first.
std::string Stack(const BoardModel& board, int32_t x, int32_t y) {
    const SolverLevel& level = board.GetLevel();
    const BoardModel::Cell& cell = board.GetCell(level.CellIndex(x, y));
    std::string letters;
    for (int i = 0; i < cell.Count; ++i) {
        const uint32_t packed = level.PackedColor(cell.Rings[static_cast<size_t>(i)]);
        for (const char c : std::string("RGBYMCOW")) {
            if (Color(c) == packed) {
                letters += c;
            }
        }
    }
    return letters;
}

TEST(BoardModelTest, LandedStacksMergeAndSendBackAsTheWorkedExamplesShow) {
    struct Case {
        const char* Name;
        const char* Start;
        std::vector<ModelMove> Moves;
        std::vector<std::string> Row; // stacks of row 0 afterwards
    };
    const Case cases[] = {
        // Red, red, green lands; the pair at index 1 merges to the top; the
        // yellow pair then meets red, has no rule and flips back.
        {"merge to the top, then a pair flips back",
         "R R G",
         {{0, 0, ModelDirection::Right}, {2, 0, ModelDirection::Left}},
         {"", "R", "YY"}},
        // Green, red, red: the first difference is at the bottom, so the
        // merged pair goes to the bottom and the red ring flips back.
        {"merge to the bottom, then one ring flips back",
         "G R R",
         {{2, 0, ModelDirection::Left}, {1, 0, ModelDirection::Left}},
         {"YY", "R", ""}},
        {"a stack turns over as it moves",
         "R R G",
         {{0, 0, ModelDirection::Right}},
         {"", "RR", "G"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const SolverLevel level = Model(Level(c.Start, "W W W", {"R+G=Y"}));
        BoardModel board(level);
        for (const ModelMove& move : c.Moves) {
            ASSERT_EQ(board.Play(move), MoveOutcome::Rested) << MoveText(move);
        }
        for (int32_t x = 0; x < level.Width; ++x) {
            EXPECT_EQ(Stack(board, x, 0), c.Row[static_cast<size_t>(x)]) << "cell " << x;
        }
    }
}

TEST(BoardModelTest, MovesNeedAnOpenTargetAndAMatchingOrMixingBottom) {
    // Row 0: red, green, blue, empty (blocked); row 1: red, empty, empty, green.
    const SolverLevel level = Model(Level("R G B ./R . . G", "W W W W/W W W W", {"R+G=Y"}));
    const BoardModel board(level);
    struct Case {
        ModelMove Move;
        bool Legal;
    };
    const Case cases[] = {
        {{0, 0, ModelDirection::Up}, false},    // off the board
        {{0, 0, ModelDirection::Left}, false},  // off the board
        {{0, 0, ModelDirection::Right}, true},  // red onto green mixes
        {{1, 0, ModelDirection::Right}, false}, // green onto blue has no rule
        {{2, 0, ModelDirection::Right}, false}, // blocked target
        {{0, 0, ModelDirection::Down}, true},   // same bottom colour
        {{1, 1, ModelDirection::Up}, false},    // empty source
        {{3, 1, ModelDirection::Left}, false},  // blocked: empty at the start
    };
    for (const Case& c : cases) {
        EXPECT_EQ(board.IsLegal(c.Move), c.Legal) << MoveText(c.Move);
    }
}

TEST(BoardModelTest, CollectionTakesTheTopRingsAndEachDestinationOnlyOnce) {
    // Four reds and a red destination of three: stacking all four lets the
    // top three go and strands one.
    const SolverLevel level = Model(Level("R R R R", "R R R ."));
    BoardModel board(level);
    board.RecordCollectedRings(true);
    ASSERT_EQ(board.Play({0, 0, ModelDirection::Right}), MoveOutcome::Rested);
    ASSERT_EQ(board.Play({3, 0, ModelDirection::Left}), MoveOutcome::Rested);
    EXPECT_FALSE(board.IsCollected(0)); // two and two: neither is enough
    ASSERT_EQ(board.Play({1, 0, ModelDirection::Right}), MoveOutcome::Rested);
    EXPECT_TRUE(board.IsCollected(0));
    EXPECT_EQ(Stack(board, 2, 0), "R");
    EXPECT_EQ(board.GetCollectedRings()[0].size(), 3u);
    EXPECT_FALSE(board.CanStillBeWon());

    // Two qualifying stacks in one pass: the lower column goes first.
    const SolverLevel two = Model(Level("R . R", "R . ."));
    BoardModel pass(two);
    pass.CollectFinishedStacks();
    EXPECT_EQ(Stack(pass, 0, 0), "");
    EXPECT_EQ(Stack(pass, 2, 0), "R");
}

} // namespace
} // namespace tintrove

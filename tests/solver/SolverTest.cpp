// The optimal search: known optima of small hand-made levels, levels that
// cannot be won and why, the bounds, and the first-found win against a plain
// breadth-first search over random small levels.
#include "solver/Solver.h"

#include "../support/BreadthFirstSearch.h"
#include "TestLevel.h"

#include <gtest/gtest.h>

#include <string>

namespace tintrove {
namespace {

using testlevel::Level;

SolverLevel Model(const LevelMetadata& metadata) {
    std::string error;
    std::optional<SolverLevel> level = SolverLevel::FromMetadata(metadata, error);
    EXPECT_TRUE(level) << error;
    return level ? *level : SolverLevel{};
}

// Plays `moves` from the start and says whether they clear the board.
bool Wins(const SolverLevel& level, const std::vector<ModelMove>& moves) {
    BoardModel board(level);
    board.CollectFinishedStacks();
    for (const ModelMove& move : moves) {
        if (board.Play(move) != MoveOutcome::Rested) {
            return false;
        }
    }
    return board.IsEmpty();
}

TEST(SolverTest, FindsTheKnownOptimaOfSmallLevels) {
    struct Case {
        const char* Name;
        LevelMetadata Level;
        int Optimum;
    };
    const Case cases[] = {
        {"a plain stack", Level("R R", "R R"), 1},
        {"three reds need two moves", Level("R R R", "R R R"), 2},
        {"a single ring is carried off before any move", Level("R", "R"), 0},
        {"nothing on the board is won at once", Level(". .", ". ."), 0},
        {"one mix", Level("R B", "M M", {"R+B=M"}), 1},
        // Two mixes into yellow, then the yellow pairs stack.
        {"two mixes and a stack", Level("R G/R G", "Y Y/Y Y", {"R+G=Y"}), 3},
        // The lone red is carried off at once; the green and the other red
        // meet in the middle and mix.
        {"a one-ring destination empties its cell at the start", Level("G R R", "Y Y R", {"R+G=Y"}),
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const SolverLevel level = Model(c.Level);
        const SolveResult result = SolveLevel(level);
        ASSERT_EQ(result.Verdict, SolveVerdict::Solvable) << result.Reason;
        EXPECT_EQ(static_cast<int>(result.Solution.size()), c.Optimum);
        EXPECT_TRUE(Wins(level, result.Solution));
    }
}

TEST(SolverTest, ProvesLevelsThatCannotBeWon) {
    struct Case {
        const char* Name;
        LevelMetadata Level;
    };
    const Case cases[] = {
        // The red destination takes one ring at the start and is done; the
        // second red can never leave and the white destination never fills.
        {"a destination collected too few rings", Level("R R", "R W")},
        {"five reds for a destination of three", Level("R R R R R", "R R R . .")},
        {"no rule to make the end colour", Level("R B", "M M")},
        {"a blocked cell between the rings", Level("R . R", "R R .")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const SolveResult result = SolveLevel(Model(c.Level));
        EXPECT_EQ(result.Verdict, SolveVerdict::Unsolvable);
        EXPECT_FALSE(result.Reason.empty());
    }
}

TEST(SolverTest, AWinBeyondTheMoveBoundIsUndecided) {
    SolveLimits limits;
    limits.MaxMoves = 1;
    const SolveResult result = SolveLevel(Model(Level("R R R", "R R R")), limits);
    EXPECT_EQ(result.Verdict, SolveVerdict::Undecided);
    limits.MaxMoves = 2;
    EXPECT_EQ(SolveLevel(Model(Level("R R R", "R R R")), limits).Verdict, SolveVerdict::Solvable);
}

// A shortest win's length from the level's start, or -1.
int BreadthFirstOptimum(const SolverLevel& level) {
    BoardModel start(level);
    start.CollectFinishedStacks();
    return testsupport::BreadthFirstOptimum(start, SIZE_MAX, testsupport::CompactKey);
}

// Boards past 64 cells, up to the game's 16 x 16: stacks in the far corner,
// whose cells and keys lie past the first 64-bit word, on one thread and on
// four, and by deepening.
TEST(SolverTest, SearchesBoardsBeyondSixtyFourCells) {
    std::string start;
    std::string end;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const char ring = y == 15 && x >= 12   ? "RGRB"[x - 12]
                              : y == 14 && x >= 14 ? "GR"[x - 14]
                                                   : '.';
            start += std::string(x == 0 ? "" : " ") + ring;
            end += std::string(x == 0 ? "" : " ") + (y == 15 && x >= 10 ? "YYYYMM"[x - 10] : '.');
        }
        start += y < 15 ? "/" : "";
        end += y < 15 ? "/" : "";
    }
    const SolverLevel level = Model(Level(start, end, {"R+G=Y", "R+B=M"}));
    ASSERT_EQ(level.CellCount(), 256);
    const int optimum = BreadthFirstOptimum(level);
    ASSERT_GT(optimum, 0);
    for (const int threads : {1, 4}) {
        for (const bool deepening : {false, true}) {
            SCOPED_TRACE(std::to_string(threads) + " threads" + (deepening ? ", deepening" : ""));
            SolveLimits limits;
            limits.Threads = threads;
            limits.StartDeepening = deepening;
            const SolveResult result = SolveLevel(level, limits);
            ASSERT_EQ(result.Verdict, SolveVerdict::Solvable) << result.Reason;
            EXPECT_EQ(static_cast<int>(result.Solution.size()), optimum);
            EXPECT_TRUE(Wins(level, result.Solution));
        }
    }
}

TEST(SolverTest, AgreesWithAPlainBreadthFirstSearchOnRandomLevels) {
    // Small dense boards, then wider sparse ones where stacks stand apart and
    // must first travel over empty cells.
    struct Sweep {
        int32_t MaxSide;
        size_t MaxRings;
        uint64_t Seeds;
    };
    for (const Sweep sweep : {Sweep{3, 5, 400}, Sweep{4, 6, 120}}) {
        int solvable = 0;
        for (uint64_t seed = 1; seed <= sweep.Seeds; ++seed) {
            const SolverLevel level =
                Model(testlevel::RandomLevel(seed, sweep.MaxSide, sweep.MaxRings));
            const SolveResult result = SolveLevel(level);
            const int optimum = BreadthFirstOptimum(level);
            SCOPED_TRACE("side " + std::to_string(sweep.MaxSide) + " seed " + std::to_string(seed));
            if (optimum < 0) {
                EXPECT_EQ(result.Verdict, SolveVerdict::Unsolvable);
                continue;
            }
            ++solvable;
            ASSERT_EQ(result.Verdict, SolveVerdict::Solvable);
            EXPECT_EQ(static_cast<int>(result.Solution.size()), optimum);
            EXPECT_TRUE(Wins(level, result.Solution));
        }
        EXPECT_GT(solvable, 20); // the random levels do reach the interesting branch
    }
}

} // namespace
} // namespace tintrove

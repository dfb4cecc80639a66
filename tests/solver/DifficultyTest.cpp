// The difficulty measure against a plain simulation of the same player, many
// plays on board copies with nothing remembered between looks, on small
// random levels; its count of shortest wins against every sequence of moves;
// what must hold of any level: no player wins faster than the optimum, and
// one who sees the whole win plays it straight; and the spikes of a play
// order against the median of the five levels before each.
#include "solver/Difficulty.h"

#include "TestLevel.h"
#include "solver/LostBoard.h"
#include "solver/Solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

namespace tintrove {
namespace {

using testlevel::Level;

SolverLevel Model(const LevelMetadata& metadata) {
    std::string error;
    std::optional<SolverLevel> level = SolverLevel::FromMetadata(metadata, error);
    EXPECT_TRUE(level) << error;
    return level ? *level : SolverLevel{};
}

BoardModel Start(const SolverLevel& level) {
    BoardModel board(level);
    board.CollectFinishedStacks();
    return board;
}

std::vector<uint8_t> Key(const BoardModel& board) {
    std::vector<uint8_t> key;
    board.AppendKey(key);
    return key;
}

bool PlainProvedLost(const BoardModel& board) {
    return !board.IsEmpty() && (!board.CanStillBeWon() || IsProvedLost(board));
}

BoardModel After(const BoardModel& board, const ModelMove& move) {
    BoardModel next = board;
    next.Play(move);
    return next;
}

int32_t PlainWinWithin(const BoardModel& board, int32_t horizon) {
    if (board.IsEmpty()) {
        return 0;
    }
    if (horizon == 0 || PlainProvedLost(board)) {
        return -1;
    }
    int32_t best = -1;
    for (const ModelMove& move : board.MovesThatRest()) {
        const int32_t win = PlainWinWithin(After(board, move), horizon - 1);
        if (win >= 0 && (best < 0 || win + 1 < best)) {
            best = win + 1;
        }
    }
    return best;
}

bool PlainLostWithin(const BoardModel& board, int32_t horizon) {
    if (board.IsEmpty()) {
        return false;
    }
    if (PlainProvedLost(board)) {
        return true;
    }
    if (horizon == 0) {
        return false;
    }
    for (const ModelMove& move : board.MovesThatRest()) {
        if (!PlainLostWithin(After(board, move), horizon - 1)) {
            return false;
        }
    }
    return true;
}

// One play of the player Difficulty.h describes, its cost.
int32_t PlainPlay(const SolverLevel& level, int32_t lookahead, int32_t cap, std::mt19937_64& random) {
    std::vector<BoardModel> line{Start(level)};
    std::set<std::vector<uint8_t>> seen{Key(line.back())};
    int32_t cost = 0;
    while (cost < cap) {
        const BoardModel here = line.back();
        const int32_t win = PlainWinWithin(here, lookahead);
        if (win >= 0) {
            return std::min(cap, cost + win);
        }
        std::vector<BoardModel> choices;
        for (const ModelMove& move : here.MovesThatRest()) {
            BoardModel next = After(here, move);
            if (!seen.contains(Key(next)) && !PlainLostWithin(next, lookahead - 1)) {
                choices.push_back(next);
            }
        }
        ++cost;
        if (choices.empty()) {
            if (line.size() == 1) {
                return cap;
            }
            line.pop_back();
        } else {
            const BoardModel& next =
                choices[std::uniform_int_distribution<size_t>(0, choices.size() - 1)(random)];
            seen.insert(Key(next));
            line.push_back(next);
        }
    }
    return cap;
}

uint64_t EverySequenceThatWins(const BoardModel& board, int32_t moves) {
    if (moves == 0) {
        return board.IsEmpty() ? 1 : 0;
    }
    uint64_t wins = 0;
    for (const ModelMove& move : board.MovesThatRest()) {
        wins += EverySequenceThatWins(After(board, move), moves - 1);
    }
    return wins;
}

// Small random levels that can be won in a few moves, with their optima;
// with `traps`, only ones where some moves land on a lost board (and the
// player still wins within a hundred moves or so).
std::vector<std::pair<SolverLevel, int32_t>> SmallLevels(size_t count, bool traps = false) {
    std::vector<std::pair<SolverLevel, int32_t>> levels;
    for (uint64_t seed = 1; levels.size() < count && seed < 4000; ++seed) {
        std::string error;
        std::optional<SolverLevel> level =
            SolverLevel::FromMetadata(testlevel::RandomLevel(seed, 3, traps ? 7 : 6, 1), error);
        if (!level) {
            continue;
        }
        const SolveResult solved = SolveLevel(*level);
        if (solved.Verdict != SolveVerdict::Solvable || solved.Solution.size() < 3 ||
            solved.Solution.size() > (traps ? 6u : 5u)) {
            continue;
        }
        const auto optimum = static_cast<int32_t>(solved.Solution.size());
        if (traps) {
            const DifficultyReport report = MeasureDifficulty(*level, optimum);
            if (report.DeadMoveShare < 0.05 || report.ExpectedMoves > 100) {
                continue;
            }
        }
        levels.emplace_back(*level, optimum);
    }
    return levels;
}

TEST(DifficultyTest, TheExpectedMovesAgreeWithAPlainSimulation) {
    auto levels = SmallLevels(5);
    ASSERT_EQ(levels.size(), 5u);
    // Where the lookahead sees lost boards, it steers the player.
    const auto traps = SmallLevels(3, true);
    ASSERT_EQ(traps.size(), 3u);
    levels.insert(levels.end(), traps.begin(), traps.end());
    constexpr int32_t Runs = 600;
    constexpr int32_t Cap = 300;
    for (size_t i = 0; i < levels.size(); ++i) {
        for (const int32_t lookahead : {1, 2}) {
            DifficultyLimits limits;
            limits.Lookahead = lookahead;
            limits.Plays = Runs;
            limits.MaxMovesPerPlay = Cap;
            limits.MaxWork = 10'000'000;
            limits.Seed = 7 + i;
            const DifficultyReport report =
                MeasureDifficulty(levels[i].first, levels[i].second, limits);
            ASSERT_FALSE(report.WorkCapped);
            ASSERT_EQ(report.Plays, Runs);

            std::mt19937_64 random(1000 + i);
            double sum = 0.0;
            double squares = 0.0;
            for (int32_t run = 0; run < Runs; ++run) {
                const double cost = PlainPlay(levels[i].first, lookahead, Cap, random);
                sum += cost;
                squares += cost * cost;
            }
            const double mean = sum / Runs;
            const double variance = std::max(0.0, squares / Runs - mean * mean);
            // Both are means of Runs plays of one player: within five standard
            // errors of their difference, exactly equal when no play varies.
            const double tolerance = 5.0 * std::sqrt(2.0 * variance / Runs) + 1e-9;
            EXPECT_NEAR(report.ExpectedMoves, mean, tolerance)
                << "level " << i << ", lookahead " << lookahead;
        }
    }
}

TEST(DifficultyTest, CountsEveryShortestWinAndNoPlayerBeatsTheOptimum) {
    for (const auto& [level, optimum] : SmallLevels(8)) {
        const DifficultyReport report = MeasureDifficulty(level, optimum);
        EXPECT_FALSE(report.ShortestWinsCapped);
        EXPECT_EQ(report.ShortestWins, EverySequenceThatWins(Start(level), optimum));
        EXPECT_GE(report.ExpectedMoves, optimum);
        DifficultyLimits farSighted;
        farSighted.Lookahead = optimum <= DifficultyLimits::MaxLookahead ? optimum : 1;
        if (optimum <= DifficultyLimits::MaxLookahead) {
            EXPECT_DOUBLE_EQ(MeasureDifficulty(level, optimum, farSighted).ExpectedMoves, optimum);
        }
    }
}

TEST(DifficultyTest, AOneMoveLevelIsWonInOneMoveAndScoresLowest) {
    const SolverLevel oneMove = Model(Level("R R", "R R"));
    const DifficultyReport easy = MeasureDifficulty(oneMove, 1);
    EXPECT_DOUBLE_EQ(easy.ExpectedMoves, 1.0);
    EXPECT_EQ(easy.ShortestWins, 2u); // either ring onto the other
    EXPECT_EQ(easy.DeadMoveShare, 0.0);
    const SolverLevel longer = Model(Level("R G/R G", "Y Y/Y Y", {"R+G=Y"}));
    const DifficultyReport hard = MeasureDifficulty(longer, 3);
    EXPECT_GE(hard.ExpectedMoves, 3.0);
    EXPECT_GT(hard.Score, easy.Score);
    EXPECT_EQ(DescribeDifficulty(easy).rfind("difficulty ", 0), 0u);
}

TEST(DifficultyTest, ASpikeStandsAboveTheMedianOfTheFiveBefore) {
    struct Case {
        const char* Name;
        std::vector<double> Scores;
        std::vector<size_t> Spikes;
    };
    const Case cases[] = {
        {"a steady rise", {1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5}, {}},
        {"one level far above the few before it", {1, 1, 3}, {2}},
        // The median of 1, 1, 5, 1, 1 is 1: one hard level is no excuse for the next.
        {"two hard levels close together", {1, 1, 5, 1, 1, 4.2, 2}, {2, 5}},
        {"the median of an even count is between its middle two", {3, 4, 5.2, 5.4}, {2}},
        {"a rise within the margin after a dip", {3, 3, 3, 3, 3, 1, 4.5}, {}},
    };
    for (const Case& c : cases) {
        std::vector<size_t> found;
        for (const DifficultySpike& spike : FindDifficultySpikes(c.Scores, 1.5)) {
            found.push_back(spike.Position);
        }
        EXPECT_EQ(found, c.Spikes) << c.Name;
    }
}

} // namespace
} // namespace tintrove

// How hard a level is to play, beyond the length of its shortest win: a
// simulated player's effort, with the board's traps, its branching and how
// many shortest wins there are to find.
//
// The simulated player, with a lookahead of k moves:
// - It stands on a board at rest. If it sees a win within k moves it plays
//   the shortest one and is done.
// - Otherwise it plays one of the moves it does not see lose, at random with
//   equal chances: a move whose board it has not stood on before in this
//   play, and after which not every line of up to k - 1 further moves ends on
//   a board that is proved lost (no way left to fill the destinations, or the
//   lost-board proof), or stuck with no move.
// - With no such move it backs up one move (an undo), and the board it left
//   counts as seen; with nowhere to back up to it gives up.
// A play's cost is the moves it plays plus the undos, the whole cap for a
// play that gives up or runs past the cap. The expected moves are the mean
// cost over a fixed number of plays from a fixed seed, so the same level
// always gets the same figure, on every machine.
//
// Beside it, over every board the plays stood on, each time they stood on it:
// - the dead-move share: the share of the moves that rest which land on a
//   proved lost board (pooled over those boards);
// - the branching: the mean number of moves that rest;
// and from the start, the number of distinct shortest wins.
//
// The score puts these on one scale, where 1 is a level won in one move with
// no wrong move to make:
//     score = log2(1 + expected moves) + 2 * dead share + 0.5 * choice
//     choice = max(0, log2(branching) - log2(shortest wins) / optimum)
// The log makes a level that takes twice the effort one point harder; traps
// add to it. The choice is how many moves the player has to pick from for
// each move of a shortest win (the shortest wins' count as a geometric mean
// per move), in bits: a wide board where most moves are as good as any other
// adds little, one with a single way through adds much.
//
// All of it is bounded by a count of boards whose moves it lists, not by
// time: a level that needs more is measured on what it got, and says so.
#pragma once

#include "solver/BoardModel.h"
#include "solver/SolverLevel.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tintrove {

struct DifficultyLimits {
    // How far ahead the simulated player looks, 1 to MaxLookahead.
    int32_t Lookahead = 2;
    static constexpr int32_t MaxLookahead = 4;
    int32_t Plays = 16;
    // The moves (with undos) a play may take before it counts as given up.
    int32_t MaxMovesPerPlay = 200;
    // Boards whose moves the whole measurement may list; the plays stop
    // once it is spent, and the count of shortest wins stops on its own
    // share of it.
    uint64_t MaxWork = 20000;
    uint64_t Seed = 1;
};

struct DifficultyReport {
    double ExpectedMoves = 0.0;
    int32_t Plays = 0;        // plays made and counted
    int32_t GivenUpPlays = 0; // of those, the ones charged the whole cap
    double DeadMoveShare = 0.0;
    double Branching = 0.0;
    // Distinct sequences of moves of the optimum's length that win, from the
    // start; a lower bound when capped.
    uint64_t ShortestWins = 0;
    bool ShortestWinsCapped = false;
    // The plays stopped early on the work cap.
    bool WorkCapped = false;
    uint64_t Work = 0;
    double Score = 0.0;
};

// Measures the level from its start, after the collection the game runs
// before the first move. `optimum` is the proven length of its shortest win
// (the shortest wins are counted at it), or negative when unknown.
DifficultyReport MeasureDifficulty(const SolverLevel& level, int32_t optimum,
                                   const DifficultyLimits& limits = {});

// The score from its parts, as MeasureDifficulty combines them.
double DifficultyScore(double expectedMoves, double deadMoveShare, double branching,
                       uint64_t shortestWins, int32_t optimum);

// "difficulty 4.2 (player 12.5 moves, dead 10%, branching 6.0, 3 shortest
// wins)", with a mark where a part was capped.
std::string DescribeDifficulty(const DifficultyReport& report);

// A play order rises without spikes when no level's score is more than
// `margin` above the median of the (up to) five levels played before it.
static constexpr double DifficultySpikeMargin = 1.5;
struct DifficultySpike {
    size_t Position = 0; // in play order, from 0
    double Score = 0.0;
    double RunningMedian = 0.0;
};
// The median of the (up to) five scores before each; 0 for the first.
std::vector<double> RunningMedians(const std::vector<double>& scoresInPlayOrder);
std::vector<DifficultySpike> FindDifficultySpikes(const std::vector<double>& scoresInPlayOrder,
                                                  double margin = DifficultySpikeMargin);

} // namespace tintrove

// The lower bounds and the lost-board proofs against the true distance: every
// reachable position of random small levels (merges, rings sent back, several
// destinations), each bound alone and all together, beside the fewest moves a
// plain breadth-first search of the rules model finds from there.
#include "solver/Bounds.h"

#include "../support/BreadthFirstSearch.h"
#include "TestLevel.h"
#include "solver/LostBoard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace tintrove {
namespace {

// Every position reachable from the level's start and the fewest moves that
// clear each (NoWin when none does); false when there are more than `cap`.
bool Distances(const SolverLevel& level, size_t cap, std::vector<BoardModel>& states,
               std::vector<int>& distance) {
    BoardModel start(level);
    start.CollectFinishedStacks();
    std::map<std::vector<uint8_t>, size_t> ids{{testsupport::CompactKey(start), 0}};
    states.assign(1, start);
    std::vector<std::vector<size_t>> from(1);
    for (size_t id = 0; id < states.size(); ++id) {
        for (int32_t cell = 0; cell < level.CellCount(); ++cell) {
            for (uint8_t d = 0; d < 4; ++d) {
                BoardModel next = states[id];
                if (next.Play({level.CellX(cell), level.CellY(cell),
                               static_cast<ModelDirection>(d)}) != MoveOutcome::Rested) {
                    continue;
                }
                const auto [at, added] = ids.emplace(testsupport::CompactKey(next), states.size());
                if (added) {
                    if (states.size() >= cap) {
                        return false;
                    }
                    states.push_back(next);
                    from.emplace_back();
                }
                from[at->second].push_back(id);
            }
        }
    }
    distance.assign(states.size(), testsupport::NoWin);
    std::vector<size_t> layer;
    for (size_t id = 0; id < states.size(); ++id) {
        if (states[id].IsEmpty()) {
            distance[id] = 0;
            layer.push_back(id);
        }
    }
    for (int depth = 1; !layer.empty(); ++depth) {
        std::vector<size_t> next;
        for (const size_t id : layer) {
            for (const size_t parent : from[id]) {
                if (distance[parent] == testsupport::NoWin) {
                    distance[parent] = depth;
                    next.push_back(parent);
                }
            }
        }
        layer = std::move(next);
    }
    return true;
}

TEST(BoundsTest, NoBoundExceedsTheTrueDistanceAndNoProofLosesAWinnablePosition) {
    struct Sweep {
        int32_t MaxSide;
        size_t MaxRings;
        int MinRules;
        uint64_t Seeds;
    };
    const uint32_t kinds[] = {CellsBound,           SpreadBound,   GatheringBound,
                              ColourGatheringBound, DefaultBounds, AllBounds};
    int positions = 0;
    int stronger = 0; // where the new bounds see more than the old one
    int provedLost = 0;
    int provedByProofs = 0;
    for (const Sweep sweep :
         {Sweep{3, 5, 0, 250}, Sweep{3, 6, 1, 150}, Sweep{4, 6, 0, 120}, Sweep{5, 5, 0, 80}}) {
        for (uint64_t seed = 1; seed <= sweep.Seeds; ++seed) {
            std::string error;
            const std::optional<SolverLevel> level = SolverLevel::FromMetadata(
                testlevel::RandomLevel(seed, sweep.MaxSide, sweep.MaxRings, sweep.MinRules), error);
            ASSERT_TRUE(level) << error;
            std::vector<BoardModel> states;
            std::vector<int> distance;
            if (!Distances(*level, 20000, states, distance)) {
                continue;
            }
            std::vector<LevelBounds> bounds;
            for (const uint32_t kind : kinds) {
                bounds.emplace_back(*level, kind);
            }
            for (size_t id = 0; id < states.size(); ++id) {
                SCOPED_TRACE("side " + std::to_string(sweep.MaxSide) + " seed " +
                             std::to_string(seed) + " position " + std::to_string(id));
                std::vector<int32_t> found;
                for (size_t k = 0; k < bounds.size(); ++k) {
                    found.push_back(bounds[k].LowerBound(states[id]));
                    if (distance[id] == testsupport::NoWin) {
                        continue;
                    }
                    ASSERT_LE(found.back(), distance[id]) << "bound kind " << kinds[k];
                    ASSERT_EQ(found.back() == 0, distance[id] == 0);
                }
                const bool proved = IsProvedLost(states[id]);
                ASSERT_FALSE(proved && distance[id] != testsupport::NoWin);
                provedByProofs += proved ? 1 : 0;
                positions += distance[id] != testsupport::NoWin ? 1 : 0;
                stronger += distance[id] != testsupport::NoWin && found.back() > found[0] ? 1 : 0;
                provedLost += found.back() == LevelBounds::Lost ? 1 : 0;
            }
        }
    }
    // The sweeps reach positions where the new bounds matter.
    EXPECT_GT(positions, 5000);
    EXPECT_GT(stronger, 500);
    EXPECT_GT(provedLost, 500);
    EXPECT_GT(provedByProofs, 500);
    std::printf("%d winnable positions, %d with a stronger bound, %d lost by the bounds, %d by "
                "the proofs\n",
                positions, stronger, provedLost, provedByProofs);
}

// The cells a board's later rings can reach without a stack landing there
// (those holding rings now and those reached from them along flip sources)
// that have no flip source. These are the only cells where a stack of several
// colours can rest: a cell resolves after every landing and every return, and
// one with a flip source sends back every ring unlike its bottom. Rings come
// only to the target of a move, which then has a flip source, or back along
// flip sources, so this set never grows. The lost-board proofs rest on both
// facts (solver/LostBoard.cpp); a proof that follows where the rings of one
// colour can go must watch these cells, as rings sent back onto one of them
// from two landings stay there whatever their colours.
BoardModel::CellMask UnsourcedLiveCells(const BoardModel& board) {
    const SolverLevel& level = board.GetLevel();
    BoardModel::CellMask live{};
    BoardModel::CellMask unsourced{};
    for (int32_t cell = 0; cell < level.CellCount(); ++cell) {
        for (int32_t at = cell; at >= 0 && board.GetCell(cell).Count > 0;) {
            const auto bit = uint64_t{1} << (at % 64);
            if ((live[static_cast<size_t>(at / 64)] & bit) != 0) {
                break;
            }
            live[static_cast<size_t>(at / 64)] |= bit;
            const uint8_t source = board.GetCell(at).FlipSource;
            if (source == BoardModel::NoSource) {
                unsourced[static_cast<size_t>(at / 64)] |= bit;
                break;
            }
            at = board.Neighbour(at, static_cast<ModelDirection>(source));
        }
    }
    return unsourced;
}

TEST(BoundsTest, StacksOfSeveralColoursRestOnlyOnUnsourcedLiveCellsAndThoseNeverGrowInNumber) {
    int levelsWhereMixesEnd = 0;
    int shrinking = 0;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        std::string error;
        const std::optional<SolverLevel> level = SolverLevel::FromMetadata(
            testlevel::RandomLevel(seed, 3 + static_cast<int32_t>(seed % 2), 6, 1), error);
        ASSERT_TRUE(level) << error;
        std::vector<BoardModel> states;
        std::vector<int> distance;
        if (!Distances(*level, 5000, states, distance)) {
            continue;
        }
        // Where no colour a merge makes merges again, every resting stack is
        // one colour wherever it stands (solver/LostBoard.cpp, proof 5).
        const bool mixesEnd = std::all_of(level->MixResults.begin(), level->MixResults.end(),
                                          [&level](uint8_t mix) { return level->NeverMixes[mix]; });
        levelsWhereMixesEnd += mixesEnd ? 1 : 0;
        for (size_t id = 0; id < states.size(); ++id) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " position " + std::to_string(id));
            const BoardModel& board = states[id];
            const BoardModel::CellMask before = UnsourcedLiveCells(board);
            for (int32_t cell = 0; cell < level->CellCount(); ++cell) {
                const BoardModel::Cell& stack = board.GetCell(cell);
                const bool oneColour =
                    std::all_of(stack.Rings.begin(), stack.Rings.begin() + stack.Count,
                                [&stack](uint8_t ring) { return ring == stack.Bottom(); });
                ASSERT_TRUE(oneColour || stack.FlipSource == BoardModel::NoSource);
                ASSERT_TRUE(oneColour || !mixesEnd);
                for (uint8_t d = 0; d < 4; ++d) {
                    BoardModel next = board;
                    if (next.Play({level->CellX(cell), level->CellY(cell),
                                   static_cast<ModelDirection>(d)}) != MoveOutcome::Rested) {
                        continue;
                    }
                    const BoardModel::CellMask after = UnsourcedLiveCells(next);
                    for (size_t w = 0; w < after.size(); ++w) {
                        ASSERT_EQ(after[w] & ~before[w], 0u) << "move " << cell << " " << int{d};
                        shrinking += (before[w] & ~after[w]) != 0 ? 1 : 0;
                    }
                }
            }
        }
    }
    // The sweep reaches moves that shrink the set, and levels whose mixes end.
    EXPECT_GT(shrinking, 500);
    EXPECT_GT(levelsWhereMixesEnd, 50);
}

} // namespace
} // namespace tintrove

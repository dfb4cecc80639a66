// The plain search the optimal one is checked against: breadth-first over
// every move of the rules model from a position, no bound and no pruning,
// with states told apart by every field they hold or by the model's own key.
#pragma once

#include "solver/BoardModel.h"

#include <cstdint>
#include <deque>
#include <set>
#include <utility>
#include <vector>

namespace tintrove::testsupport {

// Every field of the state as it is, with no part left out as unreadable.
inline std::vector<uint8_t> WholeState(const BoardModel& board) {
    std::vector<uint8_t> state;
    for (int32_t index = 0; index < board.GetLevel().CellCount(); ++index) {
        const BoardModel::Cell& cell = board.GetCell(index);
        state.push_back(cell.Count);
        state.push_back(cell.FlipSource);
        state.push_back(cell.MergedRingsGoesToTop ? 1 : 0);
        state.insert(state.end(), cell.Rings.begin(), cell.Rings.begin() + cell.Count);
    }
    for (int shift = 0; shift < 32; shift += 8) {
        state.push_back(static_cast<uint8_t>(board.GetCollectedMask() >> shift));
    }
    return state;
}

constexpr int NoWin = -1;
constexpr int TooManyStates = -2;

// The model's own key, which leaves out what can never be read again.
inline std::vector<uint8_t> CompactKey(const BoardModel& board) {
    std::vector<uint8_t> key;
    board.AppendKey(key);
    return key;
}

using StateKey = std::vector<uint8_t> (*)(const BoardModel&);

// The fewest moves that empty the board, NoWin when none does, or
// TooManyStates when the reachable states outnumber `cap`.
inline int BreadthFirstOptimum(const BoardModel& start, size_t cap = SIZE_MAX,
                               StateKey keyOf = WholeState) {
    const SolverLevel& level = start.GetLevel();
    std::set<std::vector<uint8_t>> seen{keyOf(start)};
    std::deque<std::pair<BoardModel, int>> queue{{start, 0}};
    while (!queue.empty()) {
        const auto [board, depth] = queue.front();
        queue.pop_front();
        if (board.IsEmpty()) {
            return depth;
        }
        for (int32_t cell = 0; cell < level.CellCount(); ++cell) {
            for (uint8_t d = 0; d < 4; ++d) {
                BoardModel next = board;
                if (next.Play({level.CellX(cell), level.CellY(cell),
                               static_cast<ModelDirection>(d)}) != MoveOutcome::Rested) {
                    continue;
                }
                if (seen.insert(keyOf(next)).second) {
                    if (seen.size() > cap) {
                        return TooManyStates;
                    }
                    queue.emplace_back(next, depth + 1);
                }
            }
        }
    }
    return NoWin;
}

} // namespace tintrove::testsupport

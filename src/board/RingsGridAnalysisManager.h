// Whether the level can still be won from the board as it stands, in how many
// moves at best, and the first move of such a win. Each time the board comes
// to rest in a new position, the position is read into the rules model and
// searched off the frame (the scene's background work) within bounds of
// states and time; a search that reaches them answers "not known" rather
// than guess. Answers are kept by position, with every position along the
// win found, so a position seen before, or reached by following the hint, is
// known at once.
#pragma once

#include "core/LevelMetadata.h"
#include "platform/base/Object.h"
#include "platform/scene/Component.h"
#include "solver/Solver.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace tintrove {

class AllDestinationsManager;
class LevelsManager;
class RingsGridCellManager;
class RingsGridManager;

class RingsGridAnalysisManager final : public Component {
public:
    struct Analysis {
        // Undecided: the search reached its bounds, or the board could not be read.
        SolveVerdict Verdict = SolveVerdict::Undecided;
        // The moves of a shortest win, when Solvable.
        int32_t BestRemaining = 0;
        // Its first move, when Solvable and the board is not yet cleared.
        std::optional<ModelMove> BestMove;
    };

    Ref<RingsGridManager> RingsGridMgr;
    Ref<LevelsManager> LevelsMgr;
    Ref<AllDestinationsManager> AllDestinationsMgr;
    // The bounds of one search: states taken off its queue and held, seconds
    // of searching. A search takes this many states off its queue per slice.
    SolveLimits Limits = DefaultLimits();
    uint64_t ExpansionsPerSlice = 256;

    static SolveLimits DefaultLimits();

    // The answer for the board as it stands at rest; null while the board
    // moves, while the search runs, and once the level is won.
    const Analysis* GetAnalysis() const;
    // Whether the level can still be won (within the move limit, in the build
    // that has one); nullopt while not known.
    std::optional<bool> GetIsWinnable() const;
    // A search for the board as it stands is under way.
    bool IsSearching() const;
    // The board rests and what there is to know of it is known (null from
    // GetAnalysis only when it cannot be read).
    bool HasAnswered() const { return Resting && !IsSearching(); }
    // The level being played is beyond what the solver takes (more rings
    // than it holds in a stack): no position of it is ever searched.
    bool IsBeyondTheSolver() const { return BeyondTheSolver; }
    // Grows each time the board comes to rest after it moved, or a new board
    // is built: what was shown about the board before belongs to an older one.
    uint64_t GetPositionSerial() const { return PositionSerial; }

protected:
    void OnUpdate() override;
    void OnDisabled() override;

private:
    class SearchTask;
    friend class SearchTask;

    // The level's model for the board being played, built again when a level
    // start brings another level; false when the solver cannot take it.
    bool TakeLevel();
    void ReadPosition();
    void Search(const BoardModel& position, std::string key);
    void OnSearched(const SearchTask& task);
    void Remember(const BoardModel& position, const SolveResult& result);
    void StopSearch();

    std::shared_ptr<const SolverLevel> Level;
    std::optional<LevelMetadata> LevelRecord;
    // A cell of the board being read; a level start builds a new board.
    Ref<RingsGridCellManager> BoardCell;
    float ReadAtIdleStart = -1.0f;
    bool Resting = false;
    std::optional<std::string> CurrentKey;
    std::shared_ptr<SearchTask> Running;
    std::unordered_map<std::string, Analysis> Known;
    uint64_t PositionSerial = 0;
    bool BeyondTheSolver = false;
};

} // namespace tintrove

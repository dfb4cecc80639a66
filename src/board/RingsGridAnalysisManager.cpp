/*
 * Keeps an answer for the resting board: whether it can be won, in how few moves and by which
 * move. The per-frame update watches for a new board or a new rest, turns the position into a key,
 * and starts a search only when neither the store nor the running task covers that key. A finished
 * task hands its result back, and it is stored for the position searched and those along its win.
 * Queries only look up the current key. `Resting` and `CurrentKey` gate them, so both must be
 * reset whenever the board is left.
 */
#include "board/RingsGridAnalysisManager.h"

#include "board/RingsGridCellManager.h"
#include "board/RingsGridManager.h"
#include "board/RingsGridPositionReader.h"
#include "core/Constants.h"
#include "core/LevelsManager.h"
#include "destinations/AllDestinationsManager.h"
#include "platform/scene/Scene.h"
#include "platform/services/BackgroundWork.h"

#include <utility>

namespace tintrove {

namespace {

// Positions remembered before the memory is let go and filled afresh.
constexpr size_t MaxKnownPositions = 20000;

// Packs the key bytes into a string, zero bytes included, so it can be hashed and compared as a
// map key.
std::string KeyOf(const BoardModel& position) {
    std::vector<uint8_t> key;
    position.AppendKey(key);
    return {key.begin(), key.end()};
}

} // namespace

// One search, run slice by slice wherever the scene's background work runs
// it: it holds its own copy of the position and shares the level's model, so
// it reads nothing of the scene until its answer is delivered.
class RingsGridAnalysisManager::SearchTask final : public BackgroundTask {
public:
    SearchTask(std::shared_ptr<const SolverLevel> level, BoardModel position, std::string key,
               const SolveLimits& limits, uint64_t expansions, RingsGridAnalysisManager& owner)
        : Level(std::move(level)), Position(std::move(position)), Key(std::move(key)),
          Searcher(Position, limits), Expansions(expansions), Owner(owner) {}

    bool RunSlice() override { return Searcher.Run(Expansions); }
    void Deliver() override {
        if (RingsGridAnalysisManager* owner = Owner.Get()) {
            owner->OnSearched(*this);
        }
    }

    const BoardModel& GetPosition() const { return Position; }
    const std::string& GetKey() const { return Key; }
    const SolveResult& GetResult() const { return Searcher.GetResult(); }

private:
    std::shared_ptr<const SolverLevel> Level;
    BoardModel Position;
    std::string Key;
    // Built from the member `Position`, not the moved-from parameter, so it must stay declared
    // after `Position`.
    SolverSearch Searcher;
    uint64_t Expansions;
    Ref<RingsGridAnalysisManager> Owner;
};

SolveLimits RingsGridAnalysisManager::DefaultLimits() {
    SolveLimits limits;
    limits.MaxMoves = 100;
    limits.TimeoutSeconds = 5.0;
    limits.MaxMemoryBytes = uint64_t{128} << 20;
    // With 256 expansions a slice, a search that uses this whole bound takes 782 slices.
    limits.MaxExpanded = 200'000;
    return limits;
}

// The pointer leads into `Known`, which is emptied on a level change or when full, so callers
// should not keep it across updates.
const RingsGridAnalysisManager::Analysis* RingsGridAnalysisManager::GetAnalysis() const {
    if (!Resting || !CurrentKey) {
        return nullptr;
    }
    const auto found = Known.find(*CurrentKey);
    return found != Known.end() ? &found->second : nullptr;
}

std::optional<bool> RingsGridAnalysisManager::GetIsWinnable() const {
    const Analysis* analysis = GetAnalysis();
    if (analysis == nullptr || analysis->Verdict == SolveVerdict::Undecided) {
        return std::nullopt;
    }
    if (analysis->Verdict == SolveVerdict::Unsolvable) {
        return false;
    }
    // The limit is inclusive: 7 steps made and 3 remaining fit a limit of 10, but not one of 9. As
    // the remaining count is the shortest, no other win would fit either.
    if (Constants::EnableStepsRestriction && RingsGridMgr && LevelsMgr) {
        return RingsGridMgr->GetCurStepCount() + analysis->BestRemaining <=
               LevelsMgr->GetCurStepsRestriction();
    }
    return true;
}

// A search left running for an earlier position does not count.
bool RingsGridAnalysisManager::IsSearching() const {
    return Resting && Running != nullptr && CurrentKey && Running->GetKey() == *CurrentKey;
}

void RingsGridAnalysisManager::OnDisabled() {
    StopSearch();
    Resting = false;
    CurrentKey.reset();
}

void RingsGridAnalysisManager::StopSearch() {
    if (Running != nullptr) {
        Running->Cancel();
        Running.reset();
    }
}

void RingsGridAnalysisManager::OnUpdate() {
    const RingsGridManager* board = RingsGridMgr.Get();
    if (board == nullptr || !board->HasBoard() || !board->IsInGame() ||
        board->GetIsLevelCompleted()) {
        if (Resting || CurrentKey) {
            ++PositionSerial;
        }
        StopSearch();
        Resting = false;
        CurrentKey.reset();
        return;
    }
    const RingsGridCellManager* cell = board->GetGridCell(0, 0);
    const bool newBoard = BoardCell.Get() != cell || cell == nullptr;
    const float idleStart = board->GetTimeSinceIdleStart();
    const bool atRest = idleStart >= 0.0f && !board->HasPendingUndo() && !board->HasPendingRedo();
    // A running search is not stopped when the board moves; its answer is still worth storing, and
    // the board may return to that position.
    if (!atRest && !newBoard) {
        if (Resting) {
            Resting = false;
            ++PositionSerial;
        }
        return;
    }
    // An unchanged idle start means this rest was already read; a different one is read again even
    // if no update saw the board moving.
    if (!newBoard && Resting && idleStart == ReadAtIdleStart) {
        return;
    }
    if (newBoard) {
        BoardCell = const_cast<RingsGridCellManager*>(cell);
        StopSearch();
        CurrentKey.reset();
        Resting = false;
        if (!TakeLevel()) {
            return;
        }
        if (!atRest) {
            ++PositionSerial;
            return;
        }
    }
    ReadAtIdleStart = idleStart;
    ReadPosition();
}

bool RingsGridAnalysisManager::TakeLevel() {
    const LevelsManager* levels = LevelsMgr.Get();
    const LevelMetadata* record = levels != nullptr ? levels->GetLevelMetadata() : nullptr;
    if (record == nullptr) {
        Level.reset();
        LevelRecord.reset();
        BeyondTheSolver = false;
        return false;
    }
    // Replaying the same level keeps both its model and its stored answers.
    if (Level != nullptr && LevelRecord && *LevelRecord == *record) {
        return true;
    }
    Known.clear();
    LevelRecord = *record;
    std::string error;
    std::optional<SolverLevel> level = SolverLevel::FromMetadata(*record, error);
    BeyondTheSolver = !level;
    if (!level) {
        Level.reset();
        GetScene().GetLog().Error("The level cannot be searched for hints: " + error);
        return false;
    }
    Level = std::make_shared<const SolverLevel>(std::move(*level));
    return true;
}

void RingsGridAnalysisManager::ReadPosition() {
    ++PositionSerial;
    Resting = true;
    // Without a model the board still counts as resting, but with no key, so queries give null and
    // no search starts.
    if (Level == nullptr || !AllDestinationsMgr) {
        CurrentKey.reset();
        return;
    }
    std::string error;
    const std::optional<BoardModel> position =
        ReadRingsGridPosition(*RingsGridMgr, *AllDestinationsMgr, *Level, error);
    if (!position) {
        CurrentKey.reset();
        GetScene().GetLog().Error("The board cannot be searched for hints: " + error);
        return;
    }
    std::string key = KeyOf(*position);
    if (CurrentKey == key) {
        return;
    }
    CurrentKey = key;
    if (Known.contains(key)) {
        return;
    }
    // Reached when, say, A is being searched, the board moves to an already known B, then returns
    // to A.
    if (Running != nullptr && Running->GetKey() == key) {
        return;
    }
    Search(*position, std::move(key));
}

void RingsGridAnalysisManager::Search(const BoardModel& position, std::string key) {
    StopSearch();
    Running = std::make_shared<SearchTask>(Level, position, std::move(key), Limits,
                                           ExpansionsPerSlice, *this);
    GetScene().GetBackgroundWork().Start(Running);
}

void RingsGridAnalysisManager::OnSearched(const SearchTask& task) {
    if (Running.get() == &task) {
        Running.reset();
    }
    // Comparing addresses is enough: the task shares ownership of its level, so a newer level
    // cannot take the same address while the task lives.
    if (&task.GetPosition().GetLevel() != Level.get()) {
        return; // a search of the level before
    }
    Remember(task.GetPosition(), task.GetResult());
}

void RingsGridAnalysisManager::Remember(const BoardModel& position, const SolveResult& result) {
    // Checked once per result, so the store can overshoot: at exactly 20000 entries, a 30-move win
    // may add 31 more before the next result clears it.
    if (Known.size() > MaxKnownPositions) {
        Known.clear();
    }
    Analysis analysis;
    analysis.Verdict = result.Verdict;
    if (result.Verdict != SolveVerdict::Solvable) {
        // Undecided is stored too, so a position that hit the bounds is not searched again on each
        // visit.
        Known[KeyOf(position)] = analysis;
        return;
    }
    // Every position along the win has the rest of it as a shortest win.
    BoardModel along = position;
    const auto moves = static_cast<int32_t>(result.Solution.size());
    // A 3-move win stores remaining counts 3, 2, 1 and 0, the last without a best move. Assigning
    // replaces an earlier Undecided entry for the same position.
    for (int32_t i = 0; i <= moves; ++i) {
        analysis.BestRemaining = moves - i;
        analysis.BestMove = i < moves
                                ? std::optional<ModelMove>(result.Solution[static_cast<size_t>(i)])
                                : std::nullopt;
        Known[KeyOf(along)] = analysis;
        // `Play` advances `along` to the next position; if the move does not end at rest, the walk
        // stops and keeps what it has stored.
        if (i < moves &&
            along.Play(result.Solution[static_cast<size_t>(i)]) != MoveOutcome::Rested) {
            break;
        }
    }
}

} // namespace tintrove

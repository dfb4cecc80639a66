// The board: builds the cells and starting rings of a level and tears them down,
// drives the board once per frame (input, collapse, queued rings, idle test and
// outcome check), turns swipes into moves and shows the first-play guide until
// the first move. Swipe reading and the move history are parts of their own.
#pragma once

#include "board/GridChange.h"
#include "board/LevelPresentation.h"
#include "board/NewRingRequest.h"
#include "board/RingsGridMoveHistory.h"
#include "board/RingsGridSwipeReader.h"
#include "board/StepCountDisplay.h"
#include "core/FlipDirection.h"
#include "core/LevelEvents.h"
#include "destinations/GridCellPlaces.h"
#include "hub/GameFlow.h"
#include "platform/base/Object.h"
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tintrove {

class RefGOManager;
class RingManager;
class RingsGridCellManager;
struct LevelMetadata;

class RingsGridManager : public Component, public GridCellPlaces {
public:
    using GridChange = tintrove::GridChange;
    // Indexed [x][y]: GridXSize columns of GridYSize cells.
    using GridCells = std::vector<std::vector<Ref<RingsGridCellManager>>>;

    Ref<RefGOManager> RGOM;
    // The flow above the board, by what the board asks of it; set in the scene.
    Ref<GameFlow> GameStateMgr;
    Ref<StepCountDisplay> InGameHUDMgr;
    Ref<LevelPresentation> InGameMgr;
    // Hears every move, undo, redo and reset the player makes; may be absent.
    Ref<LevelEventStream> LevelEvents;

    RingsGridManager() : SwipeReader(*this), MoveHistory(*this) {}

    RingsGridSwipeReader& GetSwipeReader() { return SwipeReader; }
    const RingsGridSwipeReader& GetSwipeReader() const { return SwipeReader; }
    RingsGridMoveHistory& GetMoveHistory() { return MoveHistory; }
    const RingsGridMoveHistory& GetMoveHistory() const { return MoveHistory; }

    // Level start and layout.
    void StartNewGame();
    void LoadGridFromMetadata(const LevelMetadata& metadata);
    void ConstructGridCells();
    void AddRingAt(int32_t xIdx, int32_t yIdx, uint32_t ringType);
    Vec3 GetGridCellWorldPos(int32_t xIdx, int32_t yIdx) const override;
    float GetMaxGridHeight() const;
    int32_t GetGridXSize() const { return GridXSize; }
    int32_t GetGridYSize() const { return GridYSize; }
    // The cell at (x, y) when it lies on the board, or null.
    RingsGridCellManager* GetGridCell(int32_t xIdx, int32_t yIdx);
    const RingsGridCellManager* GetGridCell(int32_t xIdx, int32_t yIdx) const;
    // The cell at (x, y) when it lies on the board and holds a ring, or null.
    RingsGridCellManager* GetOccupiedGridCell(int32_t xIdx, int32_t yIdx);
    const RingsGridCellManager* GetOccupiedGridCell(int32_t xIdx, int32_t yIdx) const;
    // No board before the first level and between teardown and rebuild; a level
    // of width or depth 0 has a board without cells.
    bool HasBoard() const { return RingsGridCells.has_value(); }
    // Every cell and every ring on the board rests (true without a board).
    bool IsBoardIdle() const;
    // The board as a player sees it at rest: idle, and no undo, reset step or
    // redo still to play.
    bool IsAtRest() const { return IsBoardIdle() && !HasPendingUndo() && !HasPendingRedo(); }
    bool IsInGame() const;
    // Queued ring additions, served once they are old enough.
    void AddNewRingRequest(NewRingRequest request) { NewRingReqs.push_back(request); }
    const std::vector<NewRingRequest>& GetNewRingReqs() const { return NewRingReqs; }
    // Clock time at which the whole board last became idle; -1 while busy.
    float GetTimeSinceIdleStart() const { return TimeSinceIdleStart; }

    // Moves.
    bool OnSwipeUp(RingsGridCellManager* actingCell, bool isActionDone);
    bool OnSwipeDown(RingsGridCellManager* actingCell, bool isActionDone);
    bool OnSwipeLeft(RingsGridCellManager* actingCell, bool isActionDone);
    bool OnSwipeRight(RingsGridCellManager* actingCell, bool isActionDone);
    bool CheckMoveValidity(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) const;
    void MoveRings(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY,
                   std::vector<GridChange>& entry);
    void MoveRings(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY,
                   std::vector<Ref<RingManager>> ringsToMove);
    void PerformInValidMoveGesture(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY,
                                   FlipDirection direction);
    void OnMoveOccurred();

    // The history's operations, under the names the HUD and the flow call.
    bool CanPerformUndo() const { return MoveHistory.CanPerformUndo(); }
    // The player's undo and reset: each raises its level event when it does something.
    void PerformUndo();
    void PerfromReset();
    int32_t GetCurStepCount() const { return MoveHistory.GetCurStepCount(); }
    bool HasPendingUndo() const { return MoveHistory.HasPendingUndo(); }
    bool CanPerformRedo() const { return MoveHistory.CanPerformRedo(); }
    void PerformRedo() { MoveHistory.PerformRedo(); }
    bool HasPendingRedo() const { return MoveHistory.HasPendingRedo(); }
    // A move made again as the swipe from (fromX, fromY) towards its
    // neighbour (toX, toY) makes it; false when the board refuses it.
    bool PlayRecordedMove(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);

    // Outcome and first-play guide.
    void CheckGameState();
    bool IsRanOutOfMoves() const;
    bool GetIsLevelCompleted() const { return IsLevelCompleted; }
    bool HasNeighbours(int32_t xIdx, int32_t yIdx) const;
    std::vector<const RingsGridCellManager*> GetNeighbours(int32_t xIdx, int32_t yIdx) const;
    void MarkNUXFinished();
    void UpdateNUX();
    bool GetIsNUXFinished() const { return IsNUXFinished; }

    // The occupied cell nearest to a world position, horizontally and at most
    // `maxDist` away; the swipe reader picks the acting cell with it.
    RingsGridCellManager* GetClosestOccupiedGridCell(Vec3 position, float maxDist);

protected:
    void OnCreated() override;
    void OnDisabled() override;
    void OnStarted() override;
    void OnUpdate() override;

private:
    bool OnSwipe(RingsGridCellManager* actingCell, bool isActionDone, int32_t dx, int32_t dy,
                 FlipDirection direction);
    void ServeNewRingRequests();
    void TearDownBoard();

    std::optional<GridCells> RingsGridCells;
    int32_t GridXSize = 4;
    int32_t GridYSize = 4;
    RingsGridSwipeReader SwipeReader;
    RingsGridMoveHistory MoveHistory;
    bool IsNUXFinished = false;
    bool IsLevelCompleted = false;
    std::vector<NewRingRequest> NewRingReqs;
    float TimeSinceIdleStart = 0.0f;
};

} // namespace tintrove

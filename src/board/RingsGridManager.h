// The board: builds the cells and starting rings of a level and tears them down,
// drives the board once per frame (input, collapse, queued rings, idle test and
// outcome check), turns swipes into moves, keeps the move history for undo and
// reset, and shows the first-play guide until the first move.
#pragma once

#include "board/GridChange.h"
#include "board/NewRingRequest.h"
#include "core/FlipDirection.h"
#include "platform/base/Object.h"
#include "platform/input/PointerInput.h"
#include "platform/math/Vec.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tintrove {

class Camera;
class RefGOManager;
class RingManager;
class RingsGridCellManager;
struct LevelMetadata;

class RingsGridManager : public Component {
public:
    using GridChange = tintrove::GridChange;
    // Indexed [x][y]: GridXSize columns of GridYSize cells.
    using GridCells = std::vector<std::vector<Ref<RingsGridCellManager>>>;

    Ref<RefGOManager> RGOM;
    // No board before the first level and between teardown and rebuild; a level
    // of width or depth 0 has a board without cells.
    std::optional<GridCells> RingsGridCells;
    int32_t GridXSize = 4;
    int32_t GridYSize = 4;
    Ref<Camera> MainCamera;
    Vec2 FingerUpPos;
    Vec2 FingerDownPos;
    bool IsPressed = false;
    Ref<RingsGridCellManager> ActingCellMgr;
    // One entry per accepted swipe, oldest first; an entry holds one record, or
    // none when the swipe found a cell busy.
    std::vector<std::vector<GridChange>> GridChanges;
    bool IsNUXFinished = false;
    bool IsLevelCompleted = false;
    std::vector<NewRingRequest> NewRingReqs;
    float TimeSinceIdleStart = 0.0f;

    // Level start and layout.
    void StartNewGame();
    void LoadGridFromMetadata(const LevelMetadata& metadata);
    void ConstructGridCells();
    void AddRingAt(int32_t xIdx, int32_t yIdx, uint32_t ringType);
    Vec3 GetGridCellWorldPos(int32_t xIdx, int32_t yIdx) const;
    float GetMaxGridHeight() const;
    // The cell at (x, y) when it lies on the board, or null.
    RingsGridCellManager* GetGridCell(int32_t xIdx, int32_t yIdx) const;
    // The cell at (x, y) when it lies on the board and holds a ring, or null.
    RingsGridCellManager* GetOccupiedGridCell(int32_t xIdx, int32_t yIdx) const;
    bool HasBoard() const { return RingsGridCells.has_value(); }
    // Every cell and every ring on the board rests (true without a board).
    bool IsBoardIdle() const;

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
                                   FlipDirection direction) const;
    void OnMoveOccurred() const;

    // History. How undo treats rings that moved on since their move (merged,
    // sent back, collected) is explained where the replay runs.
    bool CanPerformUndo() const;
    void PerformUndo();
    Routine PerformDelayedUndo(float delay, std::vector<GridChange> entry);
    void PerfromReset();
    int32_t GetCurStepCount() const;
    // An undo replay has still to run, or a reset has further steps to take.
    bool HasPendingUndo() const;

    // Outcome and first-play guide.
    void CheckGameState();
    bool IsRanOutOfMoves() const;
    bool HasNeighbours(int32_t xIdx, int32_t yIdx) const;
    std::vector<RingsGridCellManager*> GetNeighbours(int32_t xIdx, int32_t yIdx) const;
    void MarkNUXFinished();
    void UpdateNUX() const;
    bool GetIsNUXFinished() const { return IsNUXFinished; }

    // Swipe input.
    void ProcessInput();
    void ProcessTouchInput(PointerPhase phase, Vec3 position);
    bool CheckSwipeValidity(Vec3 position, bool isActionDone);
    bool CheckSwipe(bool isActionDone);
    float VerticalMove() const;
    float HorizontalMove() const;
    RingsGridCellManager* GetClosestOccupiedGridCell(Vec3 position, float maxDist) const;

protected:
    void OnCreated() override;
    void OnDisabled() override;
    void OnStarted() override;
    void OnUpdate() override;

private:
    bool OnSwipe(RingsGridCellManager* actingCell, bool isActionDone, int32_t dx, int32_t dy,
                 FlipDirection direction);
    void FindMainCamera();
    void ServeNewRingRequests();
    void TearDownBoard();
    bool IsInGame() const;
    // Undo replays run strictly in the order they were asked for; each waits for
    // the one before it.
    uint64_t UndoRequestsIssued = 0;
    uint64_t UndoRequestsServed = 0;
};

} // namespace tintrove

// One cell of the board: keeps its stack in order (index 0 is the bottom ring),
// places its rings, shows the wrong-move shake and resolves a landed stack by
// merging neighbouring colours and sending back the rings that do not belong.
#pragma once

#include "board/MoveHistoryEntry.h"
#include "platform/base/Object.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <vector>

namespace tintrove {

class RefGOManager;
class RingManager;
class StateAnimator;
class UIImage;

class RingsGridCellManager : public Component {
public:
    enum class GridCellState : int32_t {
        Idle = 0,
        // Shaking after a refused move; its resting rings show `Shaking`.
        WrongShake = 1,
        // The cell gave its stack to a neighbour that still has to merge or send
        // rings back. No cell is put into this state: it is what a cell reports
        // while a neighbour resolves the stack it took from it, read from that
        // neighbour, so it ends exactly when the resolution does.
        WaitingForMergedRings = 2,
    };

    Ref<RefGOManager> RGOM;
    int32_t XIdx = 0;
    int32_t YIdx = 0;
    std::vector<Ref<RingManager>> RingMgrsInCell;
    Ref<StateAnimator> OutlineAnimator;
    std::vector<Ref<UIImage>> GridImgs;
    // Idle or WrongShake; GetState tells the wait for merged rings too.
    GridCellState State = GridCellState::Idle;
    float StateLapsedTime = 0.0f;
    Vec3 StartLocalPos;
    Quat RotationBeforeShake = Quat::Identity();
    bool WereRingsIdle = true;
    bool IsBlocked = false;
    bool IsMerging = false;
    Ref<RingsGridCellManager> FlipSrcGridCellMgr;
    bool MergedRingsGoesToTop = true;
    // A stack landed here with two neighbouring colours that differ, and no
    // scan has yet found nothing left to merge: the cell is busy, and so is its
    // flip source, which may still get rings back.
    bool IsResolvingStack = false;
    const float WrongShakeDuration = 0.3f;

    void Init(RefGOManager* rgom, int32_t xIdx, int32_t yIdx);

    // The one test of a cell at rest, which moves, the board's idle test and
    // the outcome check all ask: it is not shaking, it has no landed stack
    // still to resolve, no neighbour is resolving a stack it gave, and every
    // ring of its stack rests.
    bool AreAllRingsIdle() const;
    // A neighbour is resolving the stack this cell gave it.
    bool IsWaitingForMergedRings() const;
    void UpdateRingsPosition();
    void UpdatePositionDistScaled(float scale);
    void UpdateCollisions();
    void AddRingManager(RingManager* ringMgr);
    void SetState(GridCellState newState);
    GridCellState GetState() const;
    void ShakeWrongIndication();
    Vec3 GetStartLocalPos() const { return StartLocalPos; }
    void StartFadingOutline();
    void SetBlocked(bool isBlocked);
    bool GetIsBlocked() const { return IsBlocked; }
    void SetFlipSourceMgr(RingsGridCellManager* fromMgr);
    int32_t GetRingCount() const { return static_cast<int32_t>(RingMgrsInCell.size()); }
    // Whether the ring is listed in this cell's stack.
    bool HoldsRing(const RingManager* ringMgr) const;

    // Takes `ringsToCollect` (bottom first) from `fromMgr`: each flips onto the
    // next free place of this stack, the giving stack's top ring first, so the
    // stack lands upside down. The list is emptied.
    void CollectRingsFromCell(RingsGridCellManager* fromMgr,
                              std::vector<Ref<RingManager>>& ringsToCollect);
    // Decides, after a stack landed here, whether the giving cell must wait for
    // merges or returned rings and where merged pairs go.
    void OnUserFlipedRingsInto(RingsGridCellManager* fromMgr);
    // Starts a scan of the stack whenever the cell and all its rings rest.
    void UpdateCollapse();
    Routine TryCollapse();

    bool IsValidDescendingCell() const;
    bool IsValidAccendingCell() const;

    // Undo. CancelResolution ends at once whatever the cell is doing with its
    // stack: a running merge is called off (its pair keeps the colours it had),
    // a shake or a wait for merged rings ends. RestoreStack then gives the cell
    // the stack `image` holds: each ring takes its colour back, rings that lie
    // elsewhere flip over onto their places bottom first, as a move's rings
    // do, and rings already here take their places.
    void CancelResolution();
    void RestoreStack(const CellImage& image);
    // The stack, flip source and merge direction as they stand (no cell set).
    CellImage TakeImage() const;

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    // At rest but for a landed stack still to resolve: when the cell may scan it.
    bool AreRingsAtRest() const;
    // The stack's colours and flip source are those a scan last left and found
    // nothing to merge in: a scan now would find the same, so none is started.
    bool IsStackAsLastScanned() const;
    void KeepScannedStack();
    // Tells the board's history before the stack, the flip source or the
    // merge direction changes, so undo can put them back.
    void WillChange();
    // Drops references to rings destroyed from outside the board, so no step
    // ever reads a ring that is gone.
    void RemoveDeadRings();

    // What the last scan that merged nothing left: the colours bottom first
    // and the flip source; ScannedStackKept is false until there is one.
    std::vector<uint32_t> ScannedTypes;
    Ref<RingsGridCellManager> ScannedFlipSrc;
    bool ScannedStackKept = false;
};

} // namespace tintrove

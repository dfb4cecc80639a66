// How the history keeps and puts back the board. Every place a player would
// expect back on undo (a cell's stack with its colours, flip source and merge
// direction; a destination's collected stack) tells the history before it
// changes, and the newest entry keeps the place as it stood, once. An entry
// thus holds exactly the places that changed since its swipe, whatever changed
// them: the move itself, its merges and returned rings, a collection, or the
// end of a move made before it that was still under way. An entry of a swipe
// that found a cell busy holds nothing: undoing it lowers the count alone.
#include "board/RingsGridMoveHistory.h"

#include "board/RingsGridCellManager.h"
#include "board/RingsGridManager.h"
#include "core/Constants.h"
#include "destinations/DestinationManager.h"
#include "hub/RefGOManager.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneNode.h"
#include "rings/RingManager.h"

#include <algorithm>
#include <utility>

namespace tintrove {

void RingsGridMoveHistory::Clear() {
    GridChanges.clear();
    PendingUndos.clear();
    UndoneMoves.clear();
    PendingRedos = 0;
    ++RedoGeneration;
}

MoveHistoryEntry& RingsGridMoveHistory::BeginEntry() {
    if (!IsRedoing) {
        UndoneMoves.clear();
        PendingRedos = 0;
        ++RedoGeneration;
    }
    return GridChanges.emplace_back();
}

bool RingsGridMoveHistory::IsImagedByPendingUndo(const RingsGridCellManager* cell) const {
    return std::any_of(PendingUndos.begin(), PendingUndos.end(),
                       [cell](const MoveHistoryEntry& entry) { return entry.HoldsImageOf(cell); });
}

bool RingsGridMoveHistory::IsImagedByPendingUndo(const DestinationManager* destination) const {
    return std::any_of(
        PendingUndos.begin(), PendingUndos.end(),
        [destination](const MoveHistoryEntry& entry) { return entry.HoldsImageOf(destination); });
}

MoveHistoryEntry* RingsGridMoveHistory::NewestEntryThatMoved() {
    const auto found =
        std::find_if(GridChanges.rbegin(), GridChanges.rend(),
                     [](const MoveHistoryEntry& entry) { return !entry.Changes.empty(); });
    return found != GridChanges.rend() ? &*found : nullptr;
}

// A place an undo still to run will put back keeps that undo's image: what
// happens to it meanwhile is undone with it. A swipe that found a cell busy
// moved nothing, so what changes after it is the end of an earlier move: the
// entry that made a move keeps it, and undoing the empty entry lowers the
// count and nothing else.
void RingsGridMoveHistory::RecordBeforeChange(RingsGridCellManager& cell) {
    MoveHistoryEntry* entry = NewestEntryThatMoved();
    if (IsRestoring || entry == nullptr || IsImagedByPendingUndo(&cell) ||
        entry->HoldsImageOf(&cell)) {
        return;
    }
    CellImage image = cell.TakeImage();
    image.Cell = &cell;
    entry->CellsBefore.push_back(std::move(image));
}

void RingsGridMoveHistory::RecordBeforeChange(DestinationManager& destination) {
    MoveHistoryEntry* entry = NewestEntryThatMoved();
    if (IsRestoring || entry == nullptr || IsImagedByPendingUndo(&destination) ||
        entry->HoldsImageOf(&destination)) {
        return;
    }
    DestinationImage image;
    image.Destination = &destination;
    image.CollectedRings = destination.CollectedRings;
    if (const SceneNode* indicator = destination.TargetIndicatorGO.Get()) {
        image.IndicatorLocalPos = indicator->GetLocalPosition();
        image.IndicatorLocalRot = indicator->GetLocalRotation();
    }
    entry->DestinationsBefore.push_back(std::move(image));
}

bool RingsGridMoveHistory::IsAwaitingUndo(const RingsGridCellManager& cell) const {
    return IsImagedByPendingUndo(&cell);
}

// Once the board is cleared the end-of-level sequence owns the rings, so there
// is nothing left to undo.
bool RingsGridMoveHistory::CanPerformUndo() const {
    return !GridChanges.empty() && Board.IsInGame() && !Board.GetIsLevelCompleted();
}

void RingsGridMoveHistory::PerformUndo() {
    if (GridChanges.empty() || Board.GetIsLevelCompleted()) {
        return;
    }
    // A redo asked for and not yet played is overtaken by the undo.
    PendingRedos = 0;
    ++RedoGeneration;
    const std::vector<GridChange>& changes = GridChanges.back().Changes;
    UndoneMoves.push_back(
        {changes.empty() ? std::nullopt : std::optional<GridChange>(changes.front())});
    Board.StartRoutine(PerformDelayedUndo(0.0f, std::move(GridChanges.back())));
    GridChanges.pop_back();
    // The step count has dropped now, so the HUD shows it now rather than at
    // the next move.
    Board.OnMoveOccurred();
}

// Undo puts back every place the entry holds, as it stood when the swipe came,
// and animates the rings there in the spirit of a move:
// - a ring that lies on another cell, or in a destination that collected it,
//   flips over onto its old place, a cell's rings bottom first one gap apart,
//   exactly as a move's rings fly; in the plain case (the moved stack still
//   lies on the target as the move left it) the stack flips back to its source
//   in its old order and the target keeps what it held;
// - a merged ring takes its old colour back as the undo starts, then flies or
//   steps to its place; a ring that stays on its cell steps to its place;
// - a destination that collected lets its rings go and lowers its indicator;
// - whatever those places were doing is settled first: a merge under way is
//   called off, a shake or a wait for merged rings ends, a ring in the air is
//   sent on to its old place from where it is heading.
// Replays run strictly in the order they were asked for, one frame after the
// request at the earliest; a level start drops those still to run.
Routine RingsGridMoveHistory::PerformDelayedUndo(float delay, MoveHistoryEntry entry) {
    const bool allowed = CanPerformUndo();
    PendingUndos.push_back(std::move(entry));
    if (!allowed) {
        co_await NextFrame();
    }
    co_await WaitSeconds(delay);
    if (PendingUndos.empty()) {
        co_return;
    }
    MoveHistoryEntry next = std::move(PendingUndos.front());
    PendingUndos.pop_front();
    Restore(next);
}

void RingsGridMoveHistory::Restore(MoveHistoryEntry& entry) {
    IsRestoring = true;
    std::vector<const RingManager*> kept;
    for (const CellImage& image : entry.CellsBefore) {
        for (const RingImage& ring : image.Rings) {
            kept.push_back(ring.Ring.Get());
        }
    }
    for (const DestinationImage& image : entry.DestinationsBefore) {
        if (image.CollectedRings) {
            for (const Ref<RingManager>& ring : *image.CollectedRings) {
                kept.push_back(ring.Get());
            }
        }
    }
    std::vector<Ref<RingManager>> heldNow;
    for (const CellImage& image : entry.CellsBefore) {
        if (RingsGridCellManager* cell = image.Cell.Get()) {
            cell->CancelResolution();
            heldNow.insert(heldNow.end(), cell->RingMgrsInCell.begin(), cell->RingMgrsInCell.end());
        }
    }
    for (DestinationImage& image : entry.DestinationsBefore) {
        if (DestinationManager* destination = image.Destination.Get()) {
            if (const auto* collected = destination->GetCollectedRings()) {
                heldNow.insert(heldNow.end(), collected->begin(), collected->end());
            }
            destination->RestoreCollectedRings(std::move(image.CollectedRings),
                                               image.IndicatorLocalPos, image.IndicatorLocalRot);
        }
    }
    for (const CellImage& image : entry.CellsBefore) {
        if (RingsGridCellManager* cell = image.Cell.Get()) {
            cell->RestoreStack(image);
        }
    }
    // A ring that came into being after the swipe goes with the undo.
    for (const Ref<RingManager>& ring : heldNow) {
        if (ring && std::find(kept.begin(), kept.end(), ring.Get()) == kept.end()) {
            ring->RemoveSoftBodyDeformer();
            Board.GetScene().Destroy(ring->GetNode());
        }
    }
    IsRestoring = false;
}

void RingsGridMoveHistory::PerfromReset() {
    // One chain of reset steps at a time: a second press while one runs adds nothing.
    if (Board.IsInvoking("PerfromReset") || !CanPerformUndo()) {
        return;
    }
    int32_t n = 0;
    for (const GridChange& change : GridChanges.back().Changes) {
        n += static_cast<int32_t>(change.FromRingMgrs.size());
    }
    Board.Invoke("PerfromReset",
                 Constants::UndoFlipDuration +
                     Constants::UndoFlipGapDuration * static_cast<float>(n - 1),
                 [this] { PerfromReset(); });
    PerformUndo();
}

bool RingsGridMoveHistory::CanPerformRedo() const {
    return static_cast<size_t>(PendingRedos) < UndoneMoves.size() && Board.IsInGame() &&
           !Board.GetIsLevelCompleted();
}

void RingsGridMoveHistory::PerformRedo() {
    if (!CanPerformRedo()) {
        return;
    }
    ++PendingRedos;
    Board.StartRoutine(PerformDelayedRedo(RedoGeneration));
}

// A redo replays its move from the board the undo put back, so it waits until
// that board rests (and any redo asked for before it has played): the move
// then finds exactly the state it was first made from, and leaves exactly the
// state it left then. Like a swipe, it waits while a screen lies over the board.
Routine RingsGridMoveHistory::PerformDelayedRedo(uint64_t generation) {
    while (generation == RedoGeneration &&
           (!Board.IsBoardIdle() || HasPendingUndo() || Board.GetSwipeReader().IsBoardCovered())) {
        co_await NextFrame();
    }
    if (generation != RedoGeneration || PendingRedos == 0) {
        co_return;
    }
    --PendingRedos;
    Redo();
}

void RingsGridMoveHistory::Redo() {
    if (UndoneMoves.empty() || !Board.IsInGame() || Board.GetIsLevelCompleted()) {
        return;
    }
    const UndoneMove undone = std::move(UndoneMoves.back());
    UndoneMoves.pop_back();
    IsRedoing = true;
    if (!undone.Move) {
        BeginEntry();
        Board.OnMoveOccurred();
    } else {
        const GridChange& move = *undone.Move;
        if (!Board.PlayRecordedMove(move.FromXIdx, move.FromYIdx, move.ToXIdx, move.ToYIdx)) {
            // The board is not the one the move was made on; what is left to
            // redo belongs to that board too.
            Board.GetScene().GetLog().Error("A move to redo is refused by the board; the moves "
                                            "left to redo are dropped");
            UndoneMoves.clear();
            PendingRedos = 0;
            IsRedoing = false;
            return;
        }
    }
    IsRedoing = false;
    RaiseLevelEvent(Board.LevelEvents, LevelEvent::Kind::Redo, GetCurStepCount());
}

bool RingsGridMoveHistory::HasPendingUndo() const {
    return !PendingUndos.empty() || Board.IsInvoking("PerfromReset");
}

} // namespace tintrove

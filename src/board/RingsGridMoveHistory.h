// The board's move history: one entry per accepted swipe, oldest first, each
// keeping the move and the board as it stood when the swipe came. Undo puts the
// last entry's board back exactly and animates the rings home; reset undoes the
// whole history, last move first, at a steady pace. Undone moves wait to be
// redone, last undone first, until a new move is made.
#pragma once

#include "board/MoveHistoryEntry.h"
#include "platform/routine/Routine.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace tintrove {

class DestinationManager;
class RingsGridCellManager;
class RingsGridManager;

class RingsGridMoveHistory {
public:
    explicit RingsGridMoveHistory(RingsGridManager& board) : Board(board) {}

    // Forgets every entry and every undo still to run, as a level start does.
    void Clear();
    // Forgets the undos still to run, whose routines a disabled board stopped.
    void DropPendingUndos() { PendingUndos.clear(); }
    // A new entry for an accepted swipe; the changes its move makes are kept in
    // it. A new move, unlike a redone one, forgets the moves waiting to be redone.
    MoveHistoryEntry& BeginEntry();
    // Called before a cell or a destination changes what a player would expect
    // back on undo: the newest entry that made a move keeps how it stood, once.
    void RecordBeforeChange(RingsGridCellManager& cell);
    void RecordBeforeChange(DestinationManager& destination);
    // An undo already asked for will put this cell back: no move may use it
    // until then.
    bool IsAwaitingUndo(const RingsGridCellManager& cell) const;

    bool CanPerformUndo() const;
    void PerformUndo();
    // Redo plays the last undone move again, through the board's swipe
    // handler, once the board rests; a press while it moves waits for that.
    bool CanPerformRedo() const;
    void PerformRedo();
    int32_t GetRedoCount() const { return static_cast<int32_t>(UndoneMoves.size()); }
    bool HasPendingRedo() const { return PendingRedos > 0; }
    // A redo is playing its move through the board's swipe handler.
    bool IsPlayingRedo() const { return IsRedoing; }
    Routine PerformDelayedUndo(float delay, MoveHistoryEntry entry);
    void PerfromReset();
    int32_t GetCurStepCount() const { return static_cast<int32_t>(GridChanges.size()); }
    // An undo has still to run, or a reset has further steps to take.
    bool HasPendingUndo() const;
    const std::vector<MoveHistoryEntry>& GetGridChanges() const { return GridChanges; }

private:
    // An undone entry's move, or none for an entry of a swipe that found a
    // cell busy (redone, it counts its step again).
    struct UndoneMove {
        std::optional<GridChange> Move;
    };

    // The newest entry whose swipe moved a stack, or null.
    MoveHistoryEntry* NewestEntryThatMoved();
    Routine PerformDelayedRedo(uint64_t generation);
    void Redo();
    void Restore(MoveHistoryEntry& entry);
    bool IsImagedByPendingUndo(const RingsGridCellManager* cell) const;
    bool IsImagedByPendingUndo(const DestinationManager* destination) const;

    RingsGridManager& Board;
    std::vector<MoveHistoryEntry> GridChanges;
    // Entries taken off the history whose undo has still to run, in the order
    // they were asked for.
    std::deque<MoveHistoryEntry> PendingUndos;
    // True while an undo puts places back: those changes are not history.
    bool IsRestoring = false;
    // Last undone last; emptied by a new move.
    std::vector<UndoneMove> UndoneMoves;
    // Redo presses still to play, and what they belong to: an undo, a new move
    // or a level start moves it on, and the presses waiting go with it.
    int32_t PendingRedos = 0;
    uint64_t RedoGeneration = 0;
    bool IsRedoing = false;
};

} // namespace tintrove

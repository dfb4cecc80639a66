/*
 * Turns the key presses of a frame into undo and redo calls on the board, in the order the input
 * lists them; with no board, no game under way or a covered board, the whole frame is skipped.
 */
#include "board/RingsGridShortcutsManager.h"

#include "board/RingsGridManager.h"
#include "platform/scene/Scene.h"

namespace tintrove {

void RingsGridShortcutsManager::OnUpdate() {
    RingsGridManager* board = RingsGridMgr.Get();
    if (board == nullptr || !board->IsInGame() || board->GetSwipeReader().IsBoardCovered()) {
        return;
    }
    for (const KeyPress& press : GetScene().GetInput().KeysPressed) {
        if (!press.Command || press.Alt) {
            continue;
        }
        if (press.Key == U'Z' && !press.Shift) {
            board->PerformUndo();
        } else if ((press.Key == U'Z' && press.Shift) || (press.Key == U'Y' && !press.Shift)) {
            board->PerformRedo();
        }
    }
}

} // namespace tintrove

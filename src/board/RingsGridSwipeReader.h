// The board's reading of the pointer: a press picks the occupied cell nearest to
// where it meets the board, a drag long and straight enough asks the board for
// the move in its direction, and one press makes at most one move. Nothing is
// read while the rules popup or a screen that covers the board is open.
#pragma once

#include "board/BoardCover.h"
#include "platform/base/Object.h"
#include "platform/input/PointerInput.h"
#include "platform/math/Vec.h"

#include <vector>

namespace tintrove {

class Camera;
class RingsGridCellManager;
class RingsGridManager;
class SceneNode;

class RingsGridSwipeReader {
public:
    explicit RingsGridSwipeReader(RingsGridManager& board) : Board(board) {}

    // Looks the main camera up unless it is known already.
    void FindMainCamera();
    // A screen that lies over the board while it is shown, as the settings do.
    void AddCoveringScreen(SceneNode& screen);
    // Something that lies over the board while it is active, as the rules popup does.
    void AddCover(Ref<BoardCover> cover);
    // A cover is active or a covering screen shows: the board takes no touch.
    bool IsBoardCovered() const;
    // Forgets the press in progress, as a level start does.
    void ClearPress();

    void ProcessInput();
    void ProcessTouchInput(PointerPhase phase, Vec3 position);
    bool CheckSwipeValidity(Vec3 position, bool isActionDone);
    bool CheckSwipe(bool isActionDone);
    float VerticalMove() const;
    float HorizontalMove() const;

    Camera* GetMainCamera() const { return MainCamera.Get(); }
    Vec2 GetFingerUpPos() const { return FingerUpPos; }
    Vec2 GetFingerDownPos() const { return FingerDownPos; }
    bool GetIsPressed() const { return IsPressed; }
    const RingsGridCellManager* GetActingCellMgr() const { return ActingCellMgr.Get(); }

private:
    RingsGridManager& Board;
    Ref<Camera> MainCamera;
    // Screen pixels: the latest pointer position of the press, and where the
    // drag is measured from (the press, moved on after each accepted move).
    Vec2 FingerUpPos;
    Vec2 FingerDownPos;
    bool IsPressed = false;
    Ref<RingsGridCellManager> ActingCellMgr;
    std::vector<Ref<BoardCover>> Covers;
    std::vector<Ref<SceneNode>> CoveringScreens;
};

} // namespace tintrove

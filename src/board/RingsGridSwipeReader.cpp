// Turns the pointer of each frame into presses, drags and releases, and a drag
// into the board's swipe handlers: a release is judged twice when no move was
// made before it, first as a drag (silent), then as the final gesture (a refused
// move shakes and sounds).
#include "board/RingsGridSwipeReader.h"

#include "board/RingsGridCellManager.h"
#include "board/RingsGridManager.h"
#include "core/Constants.h"
#include "platform/math/Ray.h"
#include "platform/parts/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneNode.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tintrove {

void RingsGridSwipeReader::FindMainCamera() {
    // A lookup that finds nothing leaves MainCamera empty, so the next press tries again.
    if (!MainCamera) {
        MainCamera = Camera::FindMain(Board.GetScene());
    }
}

void RingsGridSwipeReader::AddCoveringScreen(SceneNode& screen) {
    CoveringScreens.emplace_back(&screen);
}

void RingsGridSwipeReader::AddCover(Ref<BoardCover> cover) {
    Covers.push_back(std::move(cover));
}

bool RingsGridSwipeReader::IsBoardCovered() const {
    // An empty reference in either list counts as not covering.
    if (std::any_of(Covers.begin(), Covers.end(),
                    [](const Ref<BoardCover>& cover) { return cover && cover->GetIsActive(); })) {
        return true;
    }
    return std::any_of(
        CoveringScreens.begin(), CoveringScreens.end(),
        [](const Ref<SceneNode>& screen) { return screen && screen->IsActiveInHierarchy(); });
}

// The two finger positions keep their old values; the next press overwrites both before anything
// is measured from them.
void RingsGridSwipeReader::ClearPress() {
    ActingCellMgr = nullptr;
    IsPressed = false;
}

void RingsGridSwipeReader::ProcessInput() {
    // Leaves the press state as it was instead of clearing it; the next Began starts afresh in any
    // case.
    if (IsBoardCovered()) {
        return;
    }
    const PointerInput& input = Board.GetScene().GetInput();
    PointerPhase phase = PointerPhase::Began;
    Vec2 position;
    if (input.IsDevelopmentHost) {
        // Down is tested before held, so a frame that reports both begins a press instead of
        // dragging one that has not begun.
        if (input.MouseButtonDown) {
            phase = PointerPhase::Began;
        } else if (input.MouseButtonHeld) {
            // A held button gives Moved even when the mouse rests, so the drag is judged again
            // each frame; Stationary can only come from a touch.
            phase = PointerPhase::Moved;
        } else if (input.MouseButtonUp) {
            phase = PointerPhase::Ended;
        } else {
            return;
        }
        position = input.MousePosition;
    } else {
        if (input.Touches.empty()) {
            return;
        }
        // Only the first touch is followed; further fingers have no effect while it leads the
        // list.
        phase = input.Touches.front().Phase;
        position = input.Touches.front().Position;
    }
    ProcessTouchInput(phase, {position.x, position.y, 0.0f});
}

void RingsGridSwipeReader::ProcessTouchInput(PointerPhase phase, Vec3 position) {
    LevelPresentation* presentation = Board.InGameMgr.Get();
    if (phase == PointerPhase::Began) {
        IsPressed = true;
        FingerDownPos = FingerUpPos = {position.x, position.y};
        // Emptied before the early returns below: a press with no camera, or one whose ray misses
        // the plane, then has no cell, and CheckSwipe refuses its drags.
        ActingCellMgr = nullptr;
        FindMainCamera(); // the camera may have come into the scene after the board
        if (!MainCamera) {
            return;
        }
        const Ray ray = MainCamera->ScreenPointToRay(position);
        float enter = 0.0f;
        // The board is taken to lie in the plane y = 0, so the press is carried along the camera's
        // ray to that height.
        if (!Plane(Vec3::Up(), Vec3::Zero()).Raycast(ray, enter)) {
            return;
        }
        // A press counts only strictly inside the reach, so the inclusive search
        // is handed the largest float below it.
        ActingCellMgr = Board.GetClosestOccupiedGridCell(
            ray.GetPoint(enter), std::nextafter(Constants::MaxAcceptableTouchDist, 0.0f));
        return;
    }
    // An accepted move clears IsPressed, so the rest of the same drag is ignored until the next
    // Began.
    if (IsPressed) {
        if (phase == PointerPhase::Stationary) {
            return;
        }
        // With ShowHandPointer on, a drag only moves the hand and the swipe is judged at release
        // alone; with it off, each move is judged silently.
        if constexpr (Constants::ShowHandPointer) {
            if (presentation != nullptr) {
                presentation->UpdateHandPointer(true, position);
            }
        } else {
            CheckSwipeValidity(position, false);
        }
    }
    if (phase == PointerPhase::Ended) {
        // Read afresh because the silent check above may just have made the move and cleared it;
        // the release must not then ask for a second one.
        if (IsPressed) {
            CheckSwipeValidity(position, true);
        }
        if constexpr (Constants::ShowHandPointer) {
            if (presentation != nullptr) {
                presentation->UpdateHandPointer(false, Vec3::Zero());
            }
        }
        ClearPress();
    }
}

bool RingsGridSwipeReader::CheckSwipeValidity(Vec3 position, bool isActionDone) {
    FingerUpPos = {position.x, position.y};
    const float v = VerticalMove();
    const float h = HorizontalMove();
    // Refuses drags too near a diagonal, however long: at 90 pixels up and 88 across, only the
    // difference of 2 is compared with MinSwipeDiff.
    if (std::abs(v - h) <= Constants::MinSwipeDiff) {
        return false;
    }
    if (v <= Constants::SwipeThreshold && h <= Constants::SwipeThreshold) {
        return false;
    }
    // A refused move leaves IsPressed set and the start point in place, so the finger can drag on
    // and be judged again from the same start.
    if (!CheckSwipe(isActionDone)) {
        return false;
    }
    IsPressed = false;
    // Tested again because the board's swipe handler has run since CheckSwipe read the reference.
    if (ActingCellMgr) {
        ActingCellMgr->GetNode().SetLocalScale(Vec3::One());
    }
    if constexpr (Constants::ShowHandPointer) {
        if (LevelPresentation* presentation = Board.InGameMgr.Get()) {
            presentation->UpdateHandPointer(false, Vec3::Zero());
        }
    }
    return true;
}

bool RingsGridSwipeReader::CheckSwipe(bool isActionDone) {
    RingsGridCellManager* acting = ActingCellMgr.Get();
    if (acting == nullptr) {
        return false;
    }
    const float v = VerticalMove();
    const float h = HorizontalMove();
    bool moved = false;
    // The longer axis decides and the sign of its travel gives the direction. Screen y grows
    // upwards: from (100, 100) to (110, 180), v is 80 and h is 10, so with a threshold below 80
    // this asks for OnSwipeUp.
    if (v > Constants::SwipeThreshold && v > h) {
        const float dy = FingerUpPos.y - FingerDownPos.y;
        if (dy > 0.0f) {
            moved = Board.OnSwipeUp(acting, isActionDone);
        } else if (dy < 0.0f) {
            moved = Board.OnSwipeDown(acting, isActionDone);
        }
    } else if (h > Constants::SwipeThreshold && h > v) {
        const float dx = FingerUpPos.x - FingerDownPos.x;
        if (dx > 0.0f) {
            moved = Board.OnSwipeRight(acting, isActionDone);
        } else if (dx < 0.0f) {
            moved = Board.OnSwipeLeft(acting, isActionDone);
        }
    }
    if (!moved) {
        return false;
    }
    // Travel already spent on a move must not count towards another, so measuring restarts here.
    FingerDownPos = FingerUpPos;
    return true;
}

float RingsGridSwipeReader::VerticalMove() const {
    return std::abs(FingerUpPos.y - FingerDownPos.y);
}

float RingsGridSwipeReader::HorizontalMove() const {
    return std::abs(FingerUpPos.x - FingerDownPos.x);
}

} // namespace tintrove

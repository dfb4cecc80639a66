// Watches for the press that skips, drives the clock while the end plays
// fast, and puts everything at its result when the end is over.
#include "flow/LevelEndSkipManager.h"

#include "board/RingsGridManager.h"
#include "flow/GameStateManager.h"
#include "flow/InGameManager.h"
#include "flow/LevelCompleteUIManager.h"
#include "hub/RefGOManager.h"
#include "platform/input/PointerInput.h"
#include "platform/scene/Scene.h"

namespace tintrove {

namespace {

bool WasPressed(const PointerInput& input) {
    if (input.IsDevelopmentHost) {
        return input.MouseButtonDown;
    }
    return !input.Touches.empty() && input.Touches.front().Phase == PointerPhase::Began;
}

} // namespace

bool LevelEndSkipManager::IsLevelEndPlaying() const {
    const RefGOManager* hub = RGOM.Get();
    const GameStateManager* flow = hub != nullptr ? hub->GameStateMgr.Get() : nullptr;
    if (flow == nullptr) {
        return false;
    }
    if (flow->GetGameState() == GameState::InGame) {
        const RingsGridManager* board = hub->RingsGridMgr.Get();
        return board != nullptr && board->GetIsLevelCompleted();
    }
    return flow->GetGameState() == GameState::LevelComplete && !HasReachedTheResult();
}

// The screen's buttons work once its awards are stored; the camera has turned
// down onto the picture; the confetti is still flying.
bool LevelEndSkipManager::HasReachedTheResult() const {
    const RefGOManager* hub = RGOM.Get();
    if (hub == nullptr) {
        return true;
    }
    const GameStateManager* flow = hub->GameStateMgr.Get();
    if (flow == nullptr || flow->GetGameState() != GameState::LevelComplete) {
        return false;
    }
    const Button* next = hub->LCNextLevelBtn.Get();
    const InGameManager* camera = hub->InGameMgr.Get();
    const LevelCompleteUIManager* screen = hub->LevelCompleteUIMgr.Get();
    return (next == nullptr || next->IsEnabled()) &&
           (camera == nullptr || !camera->IsTurningToThePicture()) &&
           (screen == nullptr || !screen->IsCelebrating());
}

void LevelEndSkipManager::OnUpdate() {
    FrameClock& clock = GetScene().GetClock();
    if (!Skipping) {
        if (IsLevelEndPlaying() && WasPressed(GetScene().GetInput())) {
            Skipping = true;
        } else {
            return;
        }
    }
    RefGOManager* hub = RGOM.Get();
    const GameStateManager* flow = hub != nullptr ? hub->GameStateMgr.Get() : nullptr;
    // The end is over once the screen has moved on: a level started again or
    // the next one (its board not cleared), the menu, a failed level.
    const RingsGridManager* board = hub != nullptr ? hub->RingsGridMgr.Get() : nullptr;
    const bool ended =
        flow == nullptr ||
        (flow->GetGameState() == GameState::InGame &&
         (board == nullptr || !board->GetIsLevelCompleted())) ||
        (flow->GetGameState() != GameState::InGame &&
         flow->GetGameState() != GameState::LevelComplete);
    if (ended) {
        Finish();
        return;
    }
    if (flow->GetGameState() == GameState::LevelComplete) {
        // The confetti is part of what a skip passes over.
        if (LevelCompleteUIManager* screen = hub->LevelCompleteUIMgr.Get()) {
            screen->SkipToResult();
        }
        if (HasReachedTheResult()) {
            Finish();
            return;
        }
    }
    // An advertisement's freeze (time scale 0) is left alone.
    if (clock.GetTimeScale() == 1.0f) {
        clock.SetTimeScale(SkipTimeScale);
    }
    if (InGameManager* camera = hub->InGameMgr.Get()) {
        camera->SnapCameraToTarget();
    }
}

void LevelEndSkipManager::Finish() {
    Skipping = false;
    FrameClock& clock = GetScene().GetClock();
    if (clock.GetTimeScale() == SkipTimeScale) {
        clock.SetTimeScale(1.0f);
    }
    if (RefGOManager* hub = RGOM.Get()) {
        if (InGameManager* camera = hub->InGameMgr.Get()) {
            camera->SnapCameraToTarget();
        }
    }
}

} // namespace tintrove

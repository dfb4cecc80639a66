/*
 * Turns a hint press into a pointing hand or a line of status text. A press sets Finding and asks
 * Answer at once; while the analysis has no result, OnUpdate asks again each frame. Answer stores
 * the result together with the position serial it belongs to, and OnUpdate clears the display as
 * soon as that serial changes. While a move is shown, PlaceHand runs every frame to animate the
 * hand.
 */
#include "flow/InGameHintManager.h"

#include "board/RingsGridAnalysisManager.h"
#include "board/RingsGridManager.h"
#include "core/LevelProgressKeys.h"
#include "core/LevelsManager.h"
#include "core/UtilsEasing.h"
#include "platform/parts/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneNode.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/UIElements.h"
#include "platform/ui/UIRect.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tintrove {

std::string InGameHintManager::HintsKey(const LevelId& level) {
    return LevelProgressKeys::Hints(level);
}

// Gives 0 when there is no levels manager or no current level, and a negative stored count also
// reads as 0.
int32_t InGameHintManager::GetHintsUsed() const {
    const LevelsManager* levels = LevelsMgr.Get();
    return levels != nullptr && levels->GetCurLevelId().IsSet()
               ? std::max(GetScene().GetSettings().GetInt(HintsKey(levels->GetCurLevelId()), 0), 0)
               : 0;
}

void InGameHintManager::OnCreated() {
    Hide();
}

void InGameHintManager::ShowHint() {
    const RingsGridManager* board = RingsGridMgr.Get();
    // Outside play or on a won board the press is dropped, so no request is left pending.
    if (board == nullptr || !board->IsInGame() || board->GetIsLevelCompleted()) {
        return;
    }
    Finding = true;
    Answer();
}

void InGameHintManager::OnUpdate() {
    const RingsGridAnalysisManager* analysis = AnalysisMgr.Get();
    const uint64_t serial = analysis != nullptr ? analysis->GetPositionSerial() : 0;
    // The old display goes before Answer runs, since Hide leaves Finding alone: a press still
    // waiting when the board moves is answered for the new position.
    if (Showing && serial != ShownFor) {
        Hide();
    }
    if (Finding) {
        Answer();
    }
    if (ShownMove) {
        PlaceHand();
    }
}

// The answer for the board at rest, once the analysis has it: the move, or
// why there is none. Until then the status says it is being worked out.
void InGameHintManager::Answer() {
    const RingsGridAnalysisManager* analysis = AnalysisMgr.Get();
    const RingsGridManager* board = RingsGridMgr.Get();
    // A win while the answer is pending cancels the request; otherwise OnUpdate would keep asking.
    if (analysis == nullptr || board == nullptr || board->GetIsLevelCompleted()) {
        Finding = false;
        Hide();
        return;
    }
    if (analysis->IsBeyondTheSolver()) {
        // No answer will ever come: said at the press, not waited for.
        Finding = false;
        Hide();
        Showing = true;
        ShownFor = analysis->GetPositionSerial();
        SetStatus(TooLargeText);
        return;
    }
    const RingsGridAnalysisManager::Analysis* answer = analysis->GetAnalysis();
    // Finding stays true here, which is what makes OnUpdate try again.
    if (answer == nullptr) {
        SetStatus(FindingText);
        return;
    }
    Finding = false;
    // Must be read before Hide, which clears Showing and ShownMove. A repeated press on the same
    // position keeps the sweep's timing and raises no second event.
    const bool again = Showing && ShownFor == analysis->GetPositionSerial() && ShownMove;
    Hide();
    Showing = true;
    ShownFor = analysis->GetPositionSerial();
    if (answer->Verdict == SolveVerdict::Unsolvable) {
        // The HUD's notice says so already, with undo and reset beside it.
        return;
    }
    // A solvable verdict that carries no move ends here too.
    if (answer->Verdict != SolveVerdict::Solvable || !answer->BestMove) {
        SetStatus(UnknownText);
        return;
    }
    ShownMove = answer->BestMove;
    if (!again) {
        ShownAt = GetScene().GetClock().GetTime();
        // The stats count it.
        RaiseLevelEvent(LevelEvents, LevelEvent::Kind::HintShown, board->GetCurStepCount());
    }
    if (SceneNode* hand = PointingHandGO.Get()) {
        hand->SetActive(true);
    }
    PlaceHand();
}

void InGameHintManager::Hide() {
    Showing = false;
    ShownMove.reset();
    if (SceneNode* hand = PointingHandGO.Get()) {
        hand->SetActive(false);
    }
    SetStatus(nullptr);
}

void InGameHintManager::SetStatus(const char* text) const {
    if (TextLabel* label = HintStatusText.Get()) {
        label->Text = text != nullptr ? text : "";
        label->GetNode().SetActive(text != nullptr);
    }
}

// The hand's fingertip on the stack's cell, then sweeping to the neighbour,
// placed as the hand pointer is: its anchors at fractions of the screen.
void InGameHintManager::PlaceHand() {
    const RingsGridManager* board = RingsGridMgr.Get();
    const Camera* camera = MainCamera.Get();
    UIRect* rect = PointingHandImgRect.Get();
    const Screen& screen = GetScene().GetScreen();
    if (board == nullptr || camera == nullptr || rect == nullptr || !ShownMove ||
        screen.Width <= 0 || screen.Height <= 0) {
        return;
    }
    const ModelMove move = *ShownMove;
    // Indexed by the move's direction, so the order must match its values: from cell (2, 3), 0
    // leads to (2, 2) and 1 to (3, 3).
    static constexpr std::array<int32_t, 4> Dx = {0, 1, 0, -1};
    static constexpr std::array<int32_t, 4> Dy = {-1, 0, 1, 0};
    const auto direction = static_cast<size_t>(move.Direction);
    // Both ends are projected anew on each call, so the hand stays on its cells while the camera
    // moves.
    const Vec3 from = camera->WorldToScreenPoint(board->GetGridCellWorldPos(move.X, move.Y));
    const Vec3 to = camera->WorldToScreenPoint(
        board->GetGridCellWorldPos(move.X + Dx[direction], move.Y + Dy[direction]));
    const float cycle = RestSeconds + SweepSeconds;
    // With a rest of 0.4 and a sweep of 0.8 the cycle is 1.2 seconds: 1.0 second in, the sweep is
    // at 0.75 before easing; at 1.3 the phase is 0.1 and the hand rests on the stack again.
    const auto phase =
        static_cast<float>(std::fmod(GetScene().GetClock().GetTime() - ShownAt, cycle));
    const float t = phase < RestSeconds
                        ? 0.0f
                        : UtilsEasing::EaseInOutCubic((phase - RestSeconds) / SweepSeconds);
    const Vec3 at = from + (to - from) * t;
    const Vec2 anchor{at.x / static_cast<float>(screen.Width),
                      at.y / static_cast<float>(screen.Height)};
    rect->AnchorMin = anchor;
    rect->AnchorMax = anchor;
}

} // namespace tintrove

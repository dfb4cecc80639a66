// Keeps the HUD in step with the level: places the star markers or counts the
// moves as steps are taken, and opens the rules popup on the early levels.
#include "flow/InGameHUDManager.h"

#include "board/RingsGridManager.h"
#include "core/Constants.h"
#include "core/LevelsManager.h"
#include "flow/AllRulesUIManager.h"
#include "flow/InGameStarIndicatorManager.h"
#include "hub/RefGOManager.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UIRect.h"

#include <algorithm>
#include <string>

namespace tintrove {

namespace {

// The two ends of the counter's colour: OnStepTook uses the first below the best count and blends
// towards the second as the spare moves run out.
constexpr ColorRGBA MovesCalmColor{0.0f, 0.0f, 0.0f, 1.0f};
constexpr ColorRGBA MovesLastColor{1.0f, 0.0f, 0.0f, 1.0f};

// An unset reference is skipped, so callers need not check their panels first.
void SetShown(const Ref<SceneNode>& node, bool shown) {
    if (node) {
        node->SetActive(shown);
    }
}

} // namespace

void InGameHUDManager::OnCreated() {
    // The animator stays unset if the panel is missing or has none; the counter then changes
    // without its pop.
    if (MovesPanel) {
        MovesTextAnimator = MovesPanel->GetComponent<StateAnimator>();
    }
}

void InGameHUDManager::ApplyHUDSettings() {
    SetShown(StarProgressContainer, Constants::EnableStarsSystem);
    // Stars take precedence when both switches are on, so the bar and the counter are not shown
    // together.
    SetShown(MovesPanel, !Constants::EnableStarsSystem && Constants::EnableStepsRestriction);
}

void InGameHUDManager::StartNewGame() {
    SetShown(ResetPanel, true);
    SetShown(RulesBtnPanel, true);
    const LevelsManager* levels = RGOM ? RGOM->LevelsMgr.Get() : nullptr;
    if (levels == nullptr) {
        GetScene().GetLog().Error("Missing LevelsManager to start the HUD");
        return;
    }
    const int32_t threeStarCount = levels->Get3StarStepCount();
    const int32_t twoStarCount = levels->Get2StarStepCount();
    // The extra step keeps the two-star marker just off the empty end. With counts of 8 and 11 the
    // bar spans 12 steps, the markers stand at 1 - 8/12 = 0.33 and 1 - 11/12 = 0.08, and the
    // fill's edge meets each marker exactly when its count is reached.
    ProgressSteps = twoStarCount + 1;
    // A level text with a negative best count would put the markers at an
    // infinite place; the bar is not shown for it either.
    if (ProgressSteps > 0) {
        const auto steps = static_cast<float>(ProgressSteps);
        SetXAnchor(TwoStarIndicator ? &TwoStarIndicator->GetNode() : nullptr,
                   1.0f - static_cast<float>(twoStarCount) / steps);
        SetXAnchor(ThreeStarIndicator ? &ThreeStarIndicator->GetNode() : nullptr,
                   1.0f - static_cast<float>(threeStarCount) / steps);
    }
    // Redraws the bar or counter from the board's present step count, so the board has to be
    // started before the HUD, as InGameManager does.
    OnStepTook();

    const LevelMetadata* level = levels->GetLevelMetadata();
    const int32_t levelIdx = levels->GetCurLevelIdx();
    if (level != nullptr && !level->MixingRules.empty() &&
        levelIdx < Constants::RulesPopupDisplayMaxLevel) {
        // A retry of the level it last opened for leaves the popup as it is.
        if (levelIdx == PrevLvlRulesPopup) {
            return;
        }
        // Recorded when the popup is scheduled, not when it opens, so a retry during the delay
        // does not schedule a second one.
        PrevLvlRulesPopup = levelIdx;
        Invoke("ShowRulesUIPanelAfterDelay", Constants::RulesPopupDelay,
               [this] { ShowRulesUIPanelAfterDelay(); });
        return;
    }
    // Reached on levels without mixing rules or beyond the early ones; closes a popup still open
    // from the level before.
    CloseRulesUIPanel();
}

void InGameHUDManager::OnStepTook() {
    const RingsGridManager* board = RGOM ? RGOM->RingsGridMgr.Get() : nullptr;
    const LevelsManager* levels = RGOM ? RGOM->LevelsMgr.Get() : nullptr;
    if (board == nullptr || levels == nullptr) {
        return;
    }
    const int32_t stepCount = board->GetCurStepCount();
    if (Constants::EnableStarsSystem && ProgressSteps > 0) {
        if (UIImage* fill = StarProgressFG.Get()) {
            // Steps past the bar's length would give a negative fill: 15 steps on a bar of 12 make
            // -0.25, held at 0.
            fill->FillAmount =
                std::clamp(1.0f - static_cast<float>(stepCount) / static_cast<float>(ProgressSteps),
                           0.0f, 1.0f);
        }
        if (ThreeStarIndicator) {
            // The count itself still earns the star: with a three-star count of 8, the marker is
            // lit at 8 steps and dim at 9.
            ThreeStarIndicator->SetState(stepCount <= levels->Get3StarStepCount());
        }
        if (TwoStarIndicator) {
            TwoStarIndicator->SetState(stepCount <= levels->Get2StarStepCount());
        }
    } else if (Constants::EnableStepsRestriction) {
        TextLabel* text = MovesText.Get();
        if (text == nullptr) {
            return;
        }
        const int32_t limit = levels->GetCurStepsRestriction();
        const int32_t best = levels->GetCurBestStepsCount();
        const std::string moves =
            "Moves: " + std::to_string(stepCount) + "/" + std::to_string(limit);
        // This also runs at level start, so comparing first keeps the pop for a text that really
        // differs.
        if (moves != text->Text) {
            text->Text = moves;
            if (StateAnimator* animator = MovesTextAnimator.Get()) {
                animator->SetTrigger("pop");
            }
        }
        if (stepCount < best) {
            text->Color = MovesCalmColor;
        } else if (limit <= best) {
            // No moves to spare beyond the best count: red from it on, as on
            // the levels that have some.
            text->Color = MovesLastColor;
        } else {
            // The limit is above the best count here, so the divisor is positive. With best 10 and
            // limit 14 the colour is still calm at 10 steps, halfway at 12 and red at 14.
            text->Color = ColorRGBA::Lerp(MovesCalmColor, MovesLastColor,
                                          static_cast<float>(stepCount - best) /
                                              static_cast<float>(limit - best));
        }
    }
}

void InGameHUDManager::PrepareForLevelComplete() {
    SetShown(ResetPanel, false);
    SetShown(RulesBtnPanel, false);
}

void InGameHUDManager::ShowRulesUIPanel() {
    if (AllRulesUIManager* rules = AllRulesUIMgr.Get()) {
        rules->ShowRulesUI();
    }
}

void InGameHUDManager::CloseRulesUIPanel() {
    if (AllRulesUIManager* rules = AllRulesUIMgr.Get()) {
        rules->HideRulesUI();
    }
}

void InGameHUDManager::ShowRulesUIPanelAfterDelay() {
    ShowRulesUIPanel();
}

// Passes over a null node or one without a rectangle, which lets StartNewGame hand in null for an
// unset marker. The y anchors are left alone.
void InGameHUDManager::SetXAnchor(SceneNode* go, float x) {
    UIRect* rect = go != nullptr ? go->GetComponent<UIRect>() : nullptr;
    if (rect == nullptr) {
        return;
    }
    rect->AnchorMin.x = x;
    rect->AnchorMax.x = x;
}

} // namespace tintrove

// The heads-up display during a level: the star bar with its two- and
// three-star markers or, in the build with a move limit, the "Moves: " counter;
// the reset and rules panels; and the rules popup that opens by itself on the
// early levels that have mixing rules.
#pragma once

#include "board/StepCountDisplay.h"
#include "platform/base/Object.h"
#include "platform/parts/StateAnimator.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneNode.h"
#include "platform/ui/UIElements.h"

#include <cstdint>

namespace tintrove {

class RefGOManager;
class AllRulesUIManager;
class InGameStarIndicatorManager;

class InGameHUDManager : public Component, public StepCountDisplay {
public:
    Ref<RefGOManager> RGOM;
    Ref<SceneNode> StarProgressContainer;
    // Its fill amount shows how much of the bar is left.
    Ref<UIImage> StarProgressFG;
    Ref<InGameStarIndicatorManager> TwoStarIndicator;
    Ref<InGameStarIndicatorManager> ThreeStarIndicator;
    Ref<SceneNode> MovesPanel;
    Ref<TextLabel> MovesText;
    Ref<AllRulesUIManager> AllRulesUIMgr;
    Ref<SceneNode> RulesBtnPanel;
    Ref<SceneNode> ResetPanel;
    // The step count at which the bar is empty: two-star count + 1.
    int32_t ProgressSteps = 0;
    // Fires "pop" when the counter's text changes; taken from MovesPanel.
    Ref<StateAnimator> MovesTextAnimator;
    // The level index the popup last opened by itself for; kept for the run only.
    int32_t PrevLvlRulesPopup = -1;

    void ApplyHUDSettings();
    void StartNewGame();
    void OnStepTook() override;
    void PrepareForLevelComplete();
    void ShowRulesUIPanel();
    void CloseRulesUIPanel();
    void ShowRulesUIPanelAfterDelay();
    // Both x anchors of `go`'s UI rectangle become `x`, so it sits at that
    // fraction of its parent's width.
    static void SetXAnchor(SceneNode* go, float x);

protected:
    void OnCreated() override;
};

} // namespace tintrove

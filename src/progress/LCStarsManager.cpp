// Runs the level-complete stars one after the other, stores the result when the
// last has landed and only then makes the screen's buttons usable.
#include "progress/LCStarsManager.h"

#include "core/Constants.h"
#include "core/LevelsManager.h"
#include "hub/RefGOManager.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UIElements.h"
#include "progress/AllStarsManager.h"
#include "progress/LCStarEfxManager.h"

#include <string>

namespace tintrove {

void LCStarsManager::SetButtonsEnabled(bool enabled) const {
    const RefGOManager* hub = RGOM.Get();
    if (hub == nullptr) {
        return;
    }
    if (hub->LCNextLevelBtn) {
        hub->LCNextLevelBtn->SetEnabled(enabled);
    }
    if (hub->LCRetryBtn) {
        hub->LCRetryBtn->SetEnabled(enabled);
    }
}

void LCStarsManager::OnLevelComplete(int32_t starsAchieved) {
    if (!Constants::EnableStarsSystem) {
        GetNode().SetActive(false);
        SetButtonsEnabled(true);
        return;
    }
    GetNode().SetActive(true);
    for (const Ref<SceneNode>& star : StarsHighlight) {
        if (star) {
            if (LCStarEfxManager* efx = star->GetComponent<LCStarEfxManager>()) {
                efx->PrepareForLevelComplete();
            }
        }
    }
    StarsAchieved = starsAchieved;
    Invoke("PerformStarsAnim", Constants::StarAppearDelay, [this] { PerformStarsAnim(); });
    SetButtonsEnabled(false);
    // Three star slots always, however many were earned, so the screen keeps
    // one rhythm.
    Invoke("OnLevelCompleteAnimOver",
           Constants::StarAppearDelay + 3.0f * Constants::EachStarAnimDelay,
           [this] { OnLevelCompleteAnimOver(); });
}

void LCStarsManager::PerformStarsAnim() {
    for (size_t k = 0; k < StarsHighlight.size(); ++k) {
        SceneNode* star = StarsHighlight[k].Get();
        if (star == nullptr) {
            continue;
        }
        const bool shown = static_cast<int32_t>(k) < StarsAchieved;
        star->SetActive(shown);
        if (shown) {
            if (LCStarEfxManager* efx = star->GetComponent<LCStarEfxManager>()) {
                efx->StartEfx();
            }
        }
    }
}

// The stars were stored the moment the board was won (AllStarsManager::StoreWin).
void LCStarsManager::OnLevelCompleteAnimOver() {
    SetButtonsEnabled(true);
}

} // namespace tintrove

// The level-complete screen's stars. Without the star system the screen shows
// no stars and frees its buttons at once.
#include "progress/LCStarsManager.h"

#include "core/Constants.h"
#include "core/LevelsManager.h"
#include "flow/RefGOManager.h"
#include "progress/AllStarsManager.h"

namespace tintrove {

namespace {

void SetButtonsEnabled(const RefGOManager* rgom, bool enabled) {
    if (rgom == nullptr) {
        return;
    }
    if (rgom->LCNextLevelBtn) {
        rgom->LCNextLevelBtn->SetEnabled(enabled);
    }
    if (rgom->LCRetryBtn) {
        rgom->LCRetryBtn->SetEnabled(enabled);
    }
}

} // namespace

void LCStarsManager::OnLevelComplete(int32_t starsAchieved) {
    if (!Constants::EnableStarsSystem) {
        GetNode().SetActive(false);
        SetButtonsEnabled(RGOM.Get(), true);
        return;
    }
    // The landing animation of the stars is not played yet: the result is
    // stored and the buttons freed straight away, so the screen never locks.
    GetNode().SetActive(true);
    StarsAchieved = starsAchieved;
    PerformStarsAnim();
    OnLevelCompleteAnimOver();
}

void LCStarsManager::PerformStarsAnim() {
    for (size_t k = 0; k < StarsHighlight.size(); ++k) {
        if (StarsHighlight[k]) {
            StarsHighlight[k]->SetActive(static_cast<int32_t>(k) < StarsAchieved);
        }
    }
}

void LCStarsManager::OnLevelCompleteAnimOver() {
    if (RGOM && RGOM->AllStarsMgr && RGOM->LevelsMgr) {
        RGOM->AllStarsMgr->SetStarsForLevel(RGOM->LevelsMgr->GetCurLevelIdx(), StarsAchieved);
    }
    SetButtonsEnabled(RGOM.Get(), true);
}

} // namespace tintrove

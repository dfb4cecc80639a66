// One star's shrink-and-fade onto its place in scaled time, then its landing:
// the sound, the land animation and the coins it releases.
#include "progress/LCStarEfxManager.h"

#include "core/Constants.h"
#include "hub/RefGOManager.h"
#include "platform/parts/AudioSource.h"
#include "platform/parts/StateAnimator.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneNode.h"
#include "platform/ui/UIElements.h"
#include "platform/ui/UILayout.h"
#include "progress/AllStarsManager.h"
#include "progress/LCAllCoinsManager.h"

#include <optional>

namespace tintrove {

void LCStarEfxManager::OnStarted() {
    MainCamera = Camera::FindMain(GetScene());
    // Star 1 starts at once, star 2 waits one delay and star 3 two.
    Delay = Constants::EachStarAnimDelay * static_cast<float>(StarNumber - 1);
    Duration = Constants::EachStarAnimDuration;
}

void LCStarEfxManager::PrepareForLevelComplete() {
    SetAlpha(0.0f);
}

void LCStarEfxManager::StartEfx() {
    // A non-negative time is what sets OnUpdate going; until Delay has passed the star stays at
    // BeginScale and invisible.
    StartTime = static_cast<float>(GetScene().GetClock().GetTime());
    GetNode().SetLocalScale(BeginScale);
    SetAlpha(0.0f);
}

// Idle is -1, so a start at clock time 0 still animates.
void LCStarEfxManager::OnUpdate() {
    if (StartTime < 0.0f) {
        return;
    }
    const float elapsed = static_cast<float>(GetScene().GetClock().GetTime()) - StartTime;
    if (elapsed <= Delay) {
        return;
    }
    const float t = elapsed - Delay;
    // The strict test sends a Duration of 0 straight to Land, so the division below never has a
    // zero divisor.
    if (t < Duration) {
        const float fraction = t / Duration;
        // Halfway through, a scale of 4 shrinking to 1 stands at 2.5 with alpha 0.5.
        GetNode().SetLocalScale(Vec3::Lerp(BeginScale, DesiredScale, fraction));
        SetAlpha(fraction);
        return;
    }
    Land();
}

void LCStarEfxManager::SetAlpha(float alpha) const {
    if (auto* image = GetNode().GetComponent<UIImage>()) {
        image->Color.a = alpha;
    }
}

void LCStarEfxManager::Land() {
    // Back to idle first, so the next OnUpdate returns early and the star lands, sounds and pays
    // once per StartEfx.
    StartTime = -1.0f;
    // The last animated frame stopped at a fraction below 1, so the end values are set exactly.
    GetNode().SetLocalScale(DesiredScale);
    SetAlpha(1.0f);
    if (auto* sound = GetNode().GetComponent<AudioSource>()) {
        sound->Play();
    }
    if (auto* animator = GetNode().GetComponent<StateAnimator>()) {
        if (animator->Clips.contains(LandClip)) {
            animator->SetTrigger(LandClip);
        }
    }
    RefGOManager* hub = RGOM.Get();
    // Without the hub or either manager only the coins are lost: the star has already landed and
    // played its sound.
    if (hub == nullptr || !hub->AllStarsMgr || !hub->LCAllCoinsMgr) {
        GetScene().GetLog().Error("Missing coin reward for star " + std::to_string(StarNumber));
        return;
    }
    const std::optional<Vec2> point =
        UILayout::GetPlaceOnCanvas(GetNode(), hub->MainCanvas.Get(), MainCamera.Get());
    // If no place on the canvas is found, the coins still spawn, at a default Vec2.
    hub->LCAllCoinsMgr->SpawnLCCoinsRewardAt(hub->AllStarsMgr->GetAwardedCoinsForStar(StarNumber),
                                             point.value_or(Vec2{}));
}

} // namespace tintrove

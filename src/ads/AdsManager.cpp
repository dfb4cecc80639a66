// Advertisement pacing. The game has no ads service to ask yet, so no
// advertisement is ever loaded: every request is refused after its gap check
// and the music is never muted for nothing.
#include "ads/AdsManager.h"

#include "flow/RefGOManager.h"
#include "platform/scene/Scene.h"
#include "settings/SettingsManager.h"

namespace tintrove {

namespace {

float Now(const Component& component) {
    return static_cast<float>(component.GetScene().GetClock().GetTime());
}

} // namespace

void AdsManager::OnStarted() {
    LastInterstitialTime = Now(*this);
    if (OnRVStateChanged) {
        OnRVStateChanged(false);
    }
}

bool AdsManager::TryShowInterstitialAD() {
    return TryShowInterstitialWithGap(InterstitialsGap);
}

bool AdsManager::TryShowMidInterstitial() {
    return TryShowInterstitialWithGap(MidInterstitialsGap);
}

bool AdsManager::TryShowInterstitialWithGap(float gap) {
    if (Now(*this) - LastInterstitialTime < gap) {
        return false;
    }
    if (!IsInterstitialAdReady()) {
        return false;
    }
    if (RGOM && RGOM->SettingsMgr) {
        RGOM->SettingsMgr->PrepareForADs();
    }
    LastInterstitialTime = Now(*this);
    return true;
}

bool AdsManager::IsInterstitialAdReady() const {
    return false;
}

bool AdsManager::IsRewardedAdReady() const {
    return false;
}

bool AdsManager::ShowRewardVideo(int32_t tag) {
    if (!IsRewardedAdReady()) {
        return false;
    }
    RewardVideoTag = tag;
    LastInterstitialTime = Now(*this);
    if (RGOM && RGOM->SettingsMgr) {
        RGOM->SettingsMgr->PrepareForADs();
    }
    return true;
}

void AdsManager::InterstitialAdCompleted(const std::string& /*network*/,
                                         const std::string& /*placement*/) {
    GetScene().GetClock().SetTimeScale(1.0f);
    // The gap to the next interstitial counts from the moment this one closed.
    LastInterstitialTime = Now(*this);
    if (RGOM && RGOM->SettingsMgr) {
        RGOM->SettingsMgr->ResumeFromADs();
    }
    if (OnInterstitialClosed) {
        OnInterstitialClosed();
    }
}

void AdsManager::RewardedAdCompletedHandler(const std::string& /*network*/,
                                            const std::string& /*placement*/) {
    LastInterstitialTime = Now(*this);
    if (OnRewardVideoComplete) {
        GetScene().GetMainThreadQueue().Enqueue(OnRewardVideoComplete(RewardVideoTag, true));
    }
}

void AdsManager::RewardedAdSkippedHandler(const std::string& /*network*/,
                                          const std::string& /*placement*/) {
    if (OnRewardVideoComplete) {
        GetScene().GetMainThreadQueue().Enqueue(OnRewardVideoComplete(RewardVideoTag, false));
    }
}

void AdsManager::RewardedAdFailedToPlayHandler(const std::string& /*adUnitId*/,
                                               const std::string& /*error*/) {
    if (OnRewardVideoComplete) {
        GetScene().GetMainThreadQueue().Enqueue(OnRewardVideoComplete(RewardVideoTag, false));
    }
}

} // namespace tintrove

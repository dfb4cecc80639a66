// Advertisement pacing over the ads service. The pacing runs whether or not
// the service has an advertisement to show: without one every request is
// refused after its gap check and the music is never muted for nothing.
#include "ads/AdsManager.h"

#include "hub/RefGOManager.h"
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
    AdsService& ads = GetScene().GetAds();
    InterstitialCompletedSubscription = ads.SubscribeInterstitialCompleted(
        [this](const std::string& network, const std::string& placement) {
            InterstitialAdCompleted(network, placement);
        });
    RewardedCompletedSubscription = ads.SubscribeRewardedCompleted(
        [this](const std::string& network, const std::string& placement) {
            RewardedAdCompletedHandler(network, placement);
        });
    RewardedSkippedSubscription = ads.SubscribeRewardedSkipped(
        [this](const std::string& network, const std::string& placement) {
            RewardedAdSkippedHandler(network, placement);
        });
    if (OnRVStateChanged) {
        OnRVStateChanged(false);
    }
}

void AdsManager::OnDestroyed() {
    AdsService& ads = GetScene().GetAds();
    for (int* id : {&InterstitialCompletedSubscription, &RewardedCompletedSubscription,
                    &RewardedSkippedSubscription}) {
        if (*id != 0) {
            ads.Unsubscribe(*id);
            *id = 0;
        }
    }
}

// The banner is refreshed on a fixed period from time 0, so the first one is
// asked for once 20 s of game time have passed.
void AdsManager::OnUpdate() {
    AdsService& ads = GetScene().GetAds();
    const float now = Now(*this);
    if (now - LastBannerTime >= GapBetweenBanners) {
        LastBannerTime = now;
        ads.DestroyBanner();
        ads.ShowBanner();
    }
    const bool ready = IsRewardedAdReady();
    if (ready != WasRVReady) {
        WasRVReady = ready;
        if (OnRVStateChanged) {
            OnRVStateChanged(ready);
        }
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
    GetScene().GetAds().ShowInterstitial();
    return true;
}

bool AdsManager::IsInterstitialAdReady() const {
    return GetScene().GetAds().IsInterstitialLoaded();
}

bool AdsManager::IsRewardedAdReady() const {
    return GetScene().GetAds().IsRewardedVideoLoaded();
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
    GetScene().GetAds().ShowRewardedVideo();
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

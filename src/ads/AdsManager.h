// When advertisements are asked for: a bottom banner refreshed on a fixed
// period, interstitials at level end never closer together than a minimum gap,
// and rewarded videos whose outcome is handed back to the game on the main
// thread. Music is muted before a full-screen advertisement covers the game.
#pragma once

#include "platform/base/Object.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <functional>
#include <string>

namespace tintrove {

class RefGOManager;

class AdsManager : public Component {
public:
    Ref<RefGOManager> RGOM;
    float LastBannerTime = 0.0f;
    float LastInterstitialTime = 0.0f;
    int32_t RewardVideoTag = -1;
    // Told the outcome of a rewarded video; the routine it returns runs on the
    // main thread.
    std::function<Routine(int32_t tag, bool watched)> OnRewardVideoComplete;
    bool WasRVReady = false;

    static constexpr float InterstitialsGap = 20.0f;
    static inline float MidInterstitialsGap = 30.0f;
    static constexpr float GapBetweenBanners = 20.0f;
    static inline std::function<void()> OnInterstitialClosed;
    static inline std::function<void(bool ready)> OnRVStateChanged;

    bool TryShowInterstitialAD();
    bool TryShowMidInterstitial();
    bool TryShowInterstitialWithGap(float gap);
    bool IsInterstitialAdReady() const;
    bool IsRewardedAdReady() const;
    bool ShowRewardVideo(int32_t tag);
    void InterstitialAdCompleted(const std::string& network, const std::string& placement);
    void RewardedAdCompletedHandler(const std::string& network, const std::string& placement);
    void RewardedAdSkippedHandler(const std::string& network, const std::string& placement);
    void RewardedAdFailedToPlayHandler(const std::string& adUnitId, const std::string& error);

protected:
    void OnStarted() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    int InterstitialCompletedSubscription = 0;
    int RewardedCompletedSubscription = 0;
    int RewardedSkippedSubscription = 0;
};

} // namespace tintrove

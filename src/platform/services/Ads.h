// The ads service, as a local simulator: nothing goes to any network. By
// default it has no advertisement to show, so players see none while the
// game's pacing still runs. With fill switched on (a developer option) it
// holds a placeholder banner, interstitial and rewarded video that the front
// end draws, and closing them raises the same events a real network would.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tintrove {

class AdsService {
public:
    // network, placement
    using Handler = std::function<void(const std::string&, const std::string&)>;

    bool IsInitialized() const { return Initialized; }
    void Initialize() { Initialized = true; }

    // Whether the simulator pretends an advertisement is always available.
    bool HasFill() const { return Fill; }
    void SetFill(bool fill) { Fill = fill; }

    void ShowBanner() {
        BannerShown = Initialized && Fill;
        ++BannerRequests;
    }
    void DestroyBanner() { BannerShown = false; }
    bool IsBannerShown() const { return BannerShown; }
    int GetBannerRequests() const { return BannerRequests; }

    bool IsInterstitialLoaded() const { return Initialized && Fill && !InterstitialShown; }
    void ShowInterstitial() {
        if (IsInterstitialLoaded()) {
            InterstitialShown = true;
            ++InterstitialsShown;
        }
    }
    int GetInterstitialsShown() const { return InterstitialsShown; }
    bool IsInterstitialShown() const { return InterstitialShown; }
    // The player closes the interstitial: the completed event follows.
    void CloseInterstitial() {
        if (InterstitialShown) {
            InterstitialShown = false;
            Raise(InterstitialCompleted);
        }
    }

    bool IsRewardedVideoLoaded() const { return Initialized && Fill && !RewardedShown; }
    void ShowRewardedVideo() {
        if (IsRewardedVideoLoaded()) {
            RewardedShown = true;
        }
    }
    bool IsRewardedVideoShown() const { return RewardedShown; }
    // The player watches to the end (completed) or leaves early (skipped).
    void FinishRewardedVideo(bool watched) {
        if (RewardedShown) {
            RewardedShown = false;
            Raise(watched ? RewardedCompleted : RewardedSkipped);
        }
    }

    int SubscribeInterstitialCompleted(Handler handler) {
        return Add(InterstitialCompleted, std::move(handler));
    }
    int SubscribeRewardedCompleted(Handler handler) {
        return Add(RewardedCompleted, std::move(handler));
    }
    int SubscribeRewardedSkipped(Handler handler) {
        return Add(RewardedSkipped, std::move(handler));
    }
    void Unsubscribe(int id) {
        for (auto* list : {&InterstitialCompleted, &RewardedCompleted, &RewardedSkipped}) {
            std::erase_if(*list, [id](const auto& entry) { return entry.first == id; });
        }
    }

private:
    using Handlers = std::vector<std::pair<int, Handler>>;

    int Add(Handlers& list, Handler handler) {
        list.emplace_back(NextId, std::move(handler));
        return NextId++;
    }
    void Raise(const Handlers& list) const {
        const Handlers copy = list;
        for (const auto& [id, handler] : copy) {
            handler("local", "default");
        }
    }

    bool Initialized = false;
    bool Fill = false;
    bool BannerShown = false;
    int BannerRequests = 0;
    bool InterstitialShown = false;
    int InterstitialsShown = 0;
    bool RewardedShown = false;
    Handlers InterstitialCompleted;
    Handlers RewardedCompleted;
    Handlers RewardedSkipped;
    int NextId = 1;
};

} // namespace tintrove

/*
 * Keeps the two placeholder nodes' active flags equal to what the ads service reports, calling
 * SetActive only on a difference and passing over an absent node.
 */
#include "platform/ui/AdsPlaceholderView.h"

#include "platform/scene/Scene.h"

namespace tintrove {

void AdsPlaceholderView::CloseInterstitial() {
    GetScene().GetAds().CloseInterstitial();
    // Hides the node at once instead of at the next update.
    Refresh();
}

void AdsPlaceholderView::Refresh() {
    const AdsService& ads = GetScene().GetAds();
    if (SceneNode* banner = Banner.Get();
        banner != nullptr && banner->IsActiveSelf() != ads.IsBannerShown()) {
        banner->SetActive(ads.IsBannerShown());
    }
    if (SceneNode* interstitial = Interstitial.Get();
        interstitial != nullptr && interstitial->IsActiveSelf() != ads.IsInterstitialShown()) {
        interstitial->SetActive(ads.IsInterstitialShown());
    }
}

} // namespace tintrove

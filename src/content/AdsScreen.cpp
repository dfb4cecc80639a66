// Builds the banner strip and the interstitial's full-screen panel with its
// close control on the canvas, both hidden until the ads simulator fills them.
#include "content/AdsScreen.h"

#include "content/GameSprites.h"
#include "content/ScreenParts.h"
#include "platform/scene/SceneNode.h"
#include "platform/ui/AdsPlaceholderView.h"
#include "platform/ui/UIElements.h"

namespace tintrove {

// Builds both advertisement panels under one full-size area and hands them to the view component
// on that area. The view gets its Banner and Interstitial nodes here, and the close button calls
// back into it. Only the two panels are hidden at the end; the area that carries the view is left
// active.
void BuildAdsPlaceholders(SceneNode& canvas) {
    SceneNode& area = ScreenParts::FullPanel(canvas, "Advertisements");
    AdsPlaceholderView& view = area.AddComponent<AdsPlaceholderView>();

    SceneNode& banner =
        ScreenParts::Panel(area, "Banner", {0.5f, 0.0f}, {0.0f, 75.0f}, {1080.0f, 150.0f});
    UIImage& bannerFace = banner.AddComponent<UIImage>();
    bannerFace.Image = GameSprite(SpriteNames::Panel);
    bannerFace.Color = {0.35f, 0.35f, 0.4f, 1.0f};
    ScreenParts::Label(banner, "Text", {0.5f, 0.5f}, {0.0f, 0.0f}, "Banner advertisement", 48.0f)
        .Color = ColorRGBA::White();
    view.Banner = &banner;

    SceneNode& interstitial = ScreenParts::FullPanel(area, "Interstitial");
    interstitial.AddComponent<UIImage>().Color = {0.2f, 0.2f, 0.25f, 1.0f};
    ScreenParts::Label(interstitial, "Text", {0.5f, 0.55f}, {0.0f, 0.0f}, "Advertisement", 96.0f)
        .Color = ColorRGBA::White();
    // The click handler outlives this function, so it captures a Ref and checks it on each press
    // rather than holding the local reference.
    Ref<AdsPlaceholderView> viewRef = &view;
    // Anchored to the top right corner; the negative offsets bring the button inwards, onto the
    // panel.
    ScreenParts::PlainButton(interstitial, "Close", {1.0f, 1.0f}, {-110.0f, -160.0f},
                             {140.0f, 140.0f}, "X")
        .AddOnClick([viewRef] {
            if (AdsPlaceholderView* target = viewRef.Get()) {
                target->CloseInterstitial();
            }
        });
    view.Interstitial = &interstitial;
    banner.SetActive(false);
    interstitial.SetActive(false);
}

} // namespace tintrove

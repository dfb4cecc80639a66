// Builds the level-complete screen's three stars and the coin panel with the
// flights layer above it, wired to the star and coin managers.
#include "content/RewardsUi.h"

#include "content/GameSprites.h"
#include "content/GameTemplates.h"
#include "content/ScreenParts.h"
#include "audio/SoundBank.h"
#include "hub/RefGOManager.h"
#include "platform/parts/AudioSource.h"
#include "platform/parts/StateAnimator.h"
#include "platform/scene/SceneNode.h"
#include "platform/ui/UIRect.h"
#include "progress/AllCoinsManager.h"
#include "progress/LCAllCoinsManager.h"
#include "progress/LCStarEfxManager.h"
#include "progress/LCStarsManager.h"

#include <array>

namespace tintrove {

// Each of the three slots is a dim grey star with a gold one, "Lit", as its child at the same
// place and size. The gold nodes, each with its own sound source and effect manager, are what the
// stars manager receives.
void BuildLevelCompleteStars(SceneNode& complete, RefGOManager& hub, const SoundBank& sounds) {
    // Between the picture and the buttons.
    SceneNode& row =
        ScreenParts::Panel(complete, "Stars", {0.5f, 0.0f}, {0.0f, 600.0f}, {700.0f, 220.0f});
    ScreenParts::Landscape(row, {1.0f, 1.0f}, {-400.0f, -420.0f}, {700.0f, 220.0f});
    LCStarsManager& stars = row.AddComponent<LCStarsManager>();
    stars.RGOM = &hub;
    hub.LCStarsMgr = &stars;
    // The middle star stands a little higher, as on a podium.
    constexpr std::array<Vec2, 3> places = {Vec2{-220.0f, -12.0f}, Vec2{0.0f, 18.0f},
                                            Vec2{220.0f, -12.0f}};
    constexpr Vec2 StarSize{170.0f, 170.0f};
    constexpr std::array<const char*, 3> names = {"Star1", "Star2", "Star3"};
    // Centres 220 apart with stars 170 wide leave gaps of 50, and the outer edges at 305 stay
    // inside the row's half width of 350.
    for (size_t k = 0; k < places.size(); ++k) {
        SceneNode& slot = ScreenParts::Image(row, names[k], {0.5f, 0.5f}, places[k], StarSize,
                                             SpriteNames::Star, {0.55f, 0.53f, 0.6f, 0.5f})
                              .GetNode();
        UIImage& lit = ScreenParts::Image(slot, "Lit", {0.5f, 0.5f}, {}, StarSize,
                                          SpriteNames::Star, {1.0f, 0.78f, 0.2f, 1.0f});
        SceneNode& litNode = lit.GetNode();
        litNode.AddComponent<AudioSource>().Clip = sounds.Collected;
        LCStarEfxManager& efx = litNode.AddComponent<LCStarEfxManager>();
        efx.RGOM = &hub;
        // StarNumber counts from 1 while StarsHighlight counts from 0, so star 1 is entry 0, the
        // leftmost. Both follow k and must stay in step.
        efx.StarNumber = static_cast<int32_t>(k) + 1;
        stars.StarsHighlight.emplace_back(&litNode);
    }
}

// Set hub.AllCoinsMgr before this call: without it the count label is not wired, keeps its "0",
// and the panel gets no animator. The coin image, the panel and the flights are set on the hub
// either way.
void BuildCoinPanelAndFlights(SceneNode& canvas, RefGOManager& hub) {
    // In the top right corner, above the level-complete title.
    SceneNode& panel =
        ScreenParts::Panel(canvas, "CoinsView", {1.0f, 1.0f}, {-165.0f, -110.0f}, {260.0f, 110.0f});
    UIImage& back = panel.AddComponent<UIImage>();
    back.Image = GameSprite(SpriteNames::Panel);
    back.Color = {1.0f, 1.0f, 1.0f, 0.85f};
    hub.CoinImg = &ScreenParts::Image(panel, "CoinImg", {0.0f, 0.5f}, {50.0f, 0.0f}, {90.0f, 90.0f},
                                      SpriteNames::Coin, {1.0f, 0.8f, 0.2f, 1.0f});
    // The label's centre is at 0.6 * 260 = 156 from the panel's left, so its 150 width starts at
    // 81, close beside the coin centred at 50.
    TextLabel& count = ScreenParts::Label(panel, "CoinsText", {0.6f, 0.5f}, {}, "0", 64.0f);
    count.GetNode().GetComponent<UIRect>()->SizeDelta = {150.0f, 90.0f};
    hub.CoinsViewGO = &panel;
    if (AllCoinsManager* coins = hub.AllCoinsMgr.Get()) {
        coins->CoinsText = &count;
        coins->CoinPanelAnimator = &panel.AddComponent<StateAnimator>();
    }

    // Created after the coin panel and as its sibling, covering the whole canvas, so that flying
    // coins are drawn over the panel and are not bound to its small area.
    SceneNode& flights = ScreenParts::FullPanel(canvas, "LCCoins");
    LCAllCoinsManager& spawner = flights.AddComponent<LCAllCoinsManager>();
    spawner.RGOM = &hub;
    spawner.LCCoinRewardTemplate = MakeFlyingCoinTemplate();
    hub.LCAllCoinsMgr = &spawner;
}

} // namespace tintrove

// The advertisement placeholders in the game scene: none by default while the
// banner pacing still asks; with the simulator's fill the banner appears after
// 20 s and an interstitial closes through its close control.
#include "content/AdsScreen.h"

#include "ads/AdsManager.h"
#include "core/GameData.h"
#include "frontends/headless/HeadlessGame.h"
#include "hub/RefGOManager.h"
#include "platform/storage/MemorySettingsStore.h"
#include "platform/ui/UIElements.h"

#include <gtest/gtest.h>

namespace tintrove {
namespace {

constexpr const char* OneLevel = "2 1 4278190335 4278190335 4278190335 4278190335 1 0";

TEST(AdsScreenTest, PlaceholdersFollowTheSimulatorAndShowNothingWithoutFill) {
    for (const bool fill : {false, true}) {
        SCOPED_TRACE(fill);
        MemorySettingsStore store;
        HeadlessGame game(store, SingleLevelGameData("", "Level.txt", OneLevel), 30, 1);
        Scene& scene = game.GetScene();
        scene.GetAds().SetFill(fill);
        game.StartLevel();
        game.RunSeconds(21.0f);
        EXPECT_EQ(scene.GetAds().GetBannerRequests(), 1);
        const SceneNode* banner = scene.Find("MainCanvas/Advertisements/Banner");
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->IsActiveInHierarchy(), fill);

        AdsManager& ads = *game.GetRefs().Hub->AdsMgr;
        EXPECT_EQ(ads.TryShowInterstitialAD(), fill);
        game.RunSeconds(0.1f);
        SceneNode* interstitial = scene.Find("MainCanvas/Advertisements/Interstitial");
        EXPECT_EQ(interstitial->IsActiveInHierarchy(), fill);
        if (fill) {
            interstitial->Find("Close")->GetComponent<Button>()->Click();
            game.RunSeconds(0.1f);
            EXPECT_FALSE(interstitial->IsActiveInHierarchy());
            EXPECT_NEAR(ads.LastInterstitialTime, scene.GetClock().GetTime() - 0.1, 0.02);
        }
    }
}

} // namespace
} // namespace tintrove

// The level-complete stars in this build, where stars are switched off: the
// stars are hidden, both buttons are usable at once and nothing is stored.
#include "progress/LCStarsManager.h"

#include "core/Constants.h"
#include "flow/RefGOManager.h"
#include "platform/scene/Scene.h"
#include "platform/storage/MemorySettingsStore.h"

#include <gtest/gtest.h>

namespace tintrove {
namespace {

TEST(LCStarsManagerTest, WithoutStarsTheScreenFreesItsButtonsAtOnce) {
    if (Constants::EnableStarsSystem) {
        GTEST_SKIP() << "built with the star system";
    }
    MemorySettingsStore store;
    Scene scene(store);
    LCStarsManager* stars = nullptr;
    RefGOManager* hub = nullptr;
    scene.Build([&](Scene& s) {
        hub = &s.CreateNode("Hub").AddComponent<RefGOManager>();
        SceneNode& screen = s.CreateNode("LevelComplete");
        hub->LCNextLevelBtn = &screen.CreateChild("Next").AddComponent<Button>();
        hub->LCRetryBtn = &screen.CreateChild("Retry").AddComponent<Button>();
        stars = &screen.CreateChild("Stars").AddComponent<LCStarsManager>();
        stars->RGOM = hub;
    });
    hub->LCNextLevelBtn->SetEnabled(false);
    hub->LCRetryBtn->SetEnabled(false);

    stars->OnLevelComplete(3);

    EXPECT_FALSE(stars->GetNode().IsActiveSelf());
    EXPECT_TRUE(hub->LCNextLevelBtn->IsEnabled());
    EXPECT_TRUE(hub->LCRetryBtn->IsEnabled());
    EXPECT_FALSE(store.HasKey("pp_level_0_stars"));
    EXPECT_FALSE(stars->IsInvoking("PerformStarsAnim"));
    EXPECT_FALSE(stars->IsInvoking("OnLevelCompleteAnimOver"));
}

} // namespace
} // namespace tintrove

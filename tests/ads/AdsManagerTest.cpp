// Advertisement pacing without an advertisement to show: interstitials are
// refused and leave the music alone, a closed interstitial brings the game
// back, and rewarded outcomes reach the game through the main-thread queue.
#include "ads/AdsManager.h"

#include "flow/RefGOManager.h"
#include "platform/parts/AudioSource.h"
#include "platform/scene/Scene.h"
#include "settings/SettingsManager.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace tintrove {
namespace {

class AdsManagerTest : public ::testing::Test {
protected:
    Scene TestScene;
    AdsManager* Ads = nullptr;
    SettingsManager* Settings = nullptr;
    AudioSource* Music = nullptr;
    std::vector<bool> RVStates;

    void SetUp() override {
        AdsManager::OnRVStateChanged = [this](bool ready) { RVStates.push_back(ready); };
        TestScene.Build([&](Scene& s) {
            auto& hub = s.CreateNode("Hub").AddComponent<RefGOManager>();
            Settings = &s.CreateNode("Settings").AddComponent<SettingsManager>();
            Music = &s.CreateNode("Music").AddComponent<AudioSource>();
            Settings->Musics.emplace_back(Music);
            Settings->MusicVolume = 0.4f;
            Ads = &s.CreateNode("Ads").AddComponent<AdsManager>();
            Ads->RGOM = &hub;
            hub.SettingsMgr = Settings;
            hub.AdsMgr = Ads;
        });
        TestScene.RunFrame(0.5f);
        Music->SetVolume(0.4f);
    }

    void TearDown() override {
        AdsManager::OnRVStateChanged = nullptr;
        AdsManager::OnInterstitialClosed = nullptr;
    }
};

TEST_F(AdsManagerTest, StartTellsThatNoRewardedVideoIsReady) {
    EXPECT_EQ(RVStates, std::vector<bool>{false});
    EXPECT_FLOAT_EQ(Ads->LastInterstitialTime, 0.5f);
}

TEST_F(AdsManagerTest, NoInterstitialLoadedRefusesWithoutMutingTheMusic) {
    for (int i = 0; i < 3; ++i) {
        TestScene.RunFrame(15.0f);
        EXPECT_FALSE(Ads->TryShowInterstitialAD());
        EXPECT_FALSE(Ads->TryShowMidInterstitial());
    }
    EXPECT_FALSE(Ads->ShowRewardVideo(7));
    EXPECT_EQ(Ads->RewardVideoTag, -1);
    EXPECT_FLOAT_EQ(Music->GetVolume(), 0.4f);
    EXPECT_FLOAT_EQ(Ads->LastInterstitialTime, 0.5f);
}

TEST_F(AdsManagerTest, AClosedInterstitialRestoresTimeAndMusicAndRestartsTheGap) {
    int closed = 0;
    AdsManager::OnInterstitialClosed = [&] { ++closed; };
    TestScene.GetClock().SetTimeScale(0.0f);
    Settings->PrepareForADs();
    TestScene.RunFrame(25.0f);

    Ads->InterstitialAdCompleted("network", "placement");

    EXPECT_FLOAT_EQ(TestScene.GetClock().GetTimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Music->GetVolume(), 0.4f);
    EXPECT_EQ(closed, 1);
    EXPECT_FLOAT_EQ(Ads->LastInterstitialTime, static_cast<float>(TestScene.GetClock().GetTime()));
    TestScene.RunFrame(19.0f);
    EXPECT_FALSE(Ads->TryShowInterstitialAD());
}

TEST_F(AdsManagerTest, RewardedOutcomesRunOnTheMainThreadQueue) {
    std::vector<std::pair<int32_t, bool>> outcomes;
    Ads->OnRewardVideoComplete = [&](int32_t tag, bool watched) -> Routine {
        outcomes.emplace_back(tag, watched);
        co_return;
    };
    Ads->RewardVideoTag = 4;
    TestScene.RunFrame(3.0f);

    Ads->RewardedAdCompletedHandler("network", "placement");
    EXPECT_FLOAT_EQ(Ads->LastInterstitialTime, 3.5f);
    Ads->RewardedAdSkippedHandler("network", "placement");
    Ads->RewardedAdFailedToPlayHandler("unit", "error");
    EXPECT_TRUE(outcomes.empty());

    TestScene.RunFrame(0.01f);
    const std::vector<std::pair<int32_t, bool>> expected = {{4, true}, {4, false}, {4, false}};
    EXPECT_EQ(outcomes, expected);
}

} // namespace
} // namespace tintrove

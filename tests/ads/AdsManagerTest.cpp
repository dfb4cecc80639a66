// Advertisement pacing without an advertisement to show: interstitials are
// refused and leave the music alone, a closed interstitial brings the game
// back, and rewarded outcomes reach the game through the main-thread queue.
// With the simulator's fill: the gaps between interstitials as a timeline,
// the banner period, and the rewarded-video availability changes.
#include "ads/AdsManager.h"

#include "ads/AdsInitializer.h"
#include "hub/RefGOManager.h"
#include "platform/parts/AudioSource.h"
#include "platform/scene/Scene.h"
#include "platform/storage/SettingsStore.h"
#include "settings/SettingsManager.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace tintrove {
namespace {

// Wires the pacing, the settings with one music source and the initializer into a small scene.
// Setup ends at game time 0.5, and the times in the tests build on that start.
class AdsManagerTest : public ::testing::Test {
protected:
    Scene TestScene;
    AdsManager* Ads = nullptr;
    SettingsManager* Settings = nullptr;
    AudioSource* Music = nullptr;
    // The values reported so far, in order, so that comparing the whole list also catches a
    // repeated or missing report.
    std::vector<bool> RVStates;

    void SetUp() override {
        // This has to be set before the scene runs its first frame, or the report made at the
        // start would be missed.
        AdsManager::OnRVStateChanged = [this](bool ready) { RVStates.push_back(ready); };
        TestScene.GetSettings().SetFloat("music_volume", 0.4f);
        TestScene.Build([&](Scene& s) {
            auto& hub = s.CreateNode("Hub").AddComponent<RefGOManager>();
            Settings = &s.CreateNode("Settings").AddComponent<SettingsManager>();
            Music = &s.CreateNode("Music").AddComponent<AudioSource>();
            Settings->Musics.emplace_back(Music);
            Ads = &s.CreateNode("Ads").AddComponent<AdsManager>();
            Ads->RGOM = &hub;
            hub.SettingsMgr = Settings;
            hub.AdsMgr = Ads;
            s.CreateNode("AdsInit").AddComponent<AdsInitializer>();
        });
        TestScene.RunFrame(0.5f);
        // 0.4 is neither silence nor full volume, so a test can tell a restored source from a
        // muted one.
        Music->SetVolume(0.4f);
    }

    // The hooks are static and capture this fixture or a test's locals, so left in place they
    // would dangle into the next test.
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
    // The rounds fall 15, 30 and 45 seconds after the start. By the last one both gaps of the
    // timeline test have passed, so time alone no longer explains a refusal.
    for (int i = 0; i < 3; ++i) {
        TestScene.RunFrame(15.0f);
        EXPECT_FALSE(Ads->TryShowInterstitialAD());
        EXPECT_FALSE(Ads->TryShowMidInterstitial());
    }
    EXPECT_FALSE(Ads->ShowRewardVideo(7));
    // A refused video must not leave its tag 7 behind as if one were pending.
    EXPECT_EQ(Ads->RewardVideoTag, -1);
    EXPECT_FLOAT_EQ(Music->GetVolume(), 0.4f);
    EXPECT_FLOAT_EQ(Ads->LastInterstitialTime, 0.5f);
}

TEST_F(AdsManagerTest, AClosedInterstitialRestoresTimeAndMusicAndRestartsTheGap) {
    int closed = 0;
    AdsManager::OnInterstitialClosed = [&] { ++closed; };
    // Stopped time and prepared music put the game in the state it has under an advertisement; the
    // close is then reported by calling the handler directly.
    TestScene.GetClock().SetTimeScale(0.0f);
    Settings->PrepareForADs();
    TestScene.RunFrame(25.0f);

    Ads->InterstitialAdCompleted("network", "placement");

    EXPECT_FLOAT_EQ(TestScene.GetClock().GetTimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Music->GetVolume(), 0.4f);
    EXPECT_EQ(closed, 1);
    // The expected time is read off the clock because the long frame before ran at time scale 0.
    EXPECT_FLOAT_EQ(Ads->LastInterstitialTime, static_cast<float>(TestScene.GetClock().GetTime()));
    TestScene.RunFrame(19.0f);
    EXPECT_FALSE(Ads->TryShowInterstitialAD());
}

TEST_F(AdsManagerTest, RewardedOutcomesRunOnTheMainThreadQueue) {
    std::vector<std::pair<int32_t, bool>> outcomes;
    // The callback is a coroutine returning a Routine, hence the co_return although it waits for
    // nothing.
    Ads->OnRewardVideoComplete = [&](int32_t tag, bool watched) -> Routine {
        outcomes.emplace_back(tag, watched);
        co_return;
    };
    Ads->RewardVideoTag = 4;
    TestScene.RunFrame(3.0f);

    Ads->RewardedAdCompletedHandler("network", "placement");
    // The gap restarts inside the handler call itself, at 0.5 + 3.0 = 3.5, while the outcome waits
    // for the next frame.
    EXPECT_FLOAT_EQ(Ads->LastInterstitialTime, 3.5f);
    Ads->RewardedAdSkippedHandler("network", "placement");
    Ads->RewardedAdFailedToPlayHandler("unit", "error");
    EXPECT_TRUE(outcomes.empty());

    TestScene.RunFrame(0.01f);
    // Skipping and failing to play both count as not watched. The three outcomes keep the order of
    // the calls and carry tag 4.
    const std::vector<std::pair<int32_t, bool>> expected = {{4, true}, {4, false}, {4, false}};
    EXPECT_EQ(outcomes, expected);
}

TEST_F(AdsManagerTest, TheInitializerSetsTheServiceUpOnce) {
    EXPECT_TRUE(TestScene.GetAds().IsInitialized());
}

TEST_F(AdsManagerTest, InterstitialGapsCountFromTheLastShowOrClose) {
    AdsService& service = TestScene.GetAds();
    service.SetFill(true);
    enum class Event { LevelEnd, MidLevel, Close, Rewarded, RewardedWatched };
    struct Step {
        float Time; // game time of the event; the pacing started at 0.5
        Event What;
        // Compared with the result of the three show events; for a close or a watched video it
        // merely turns off the mute check below.
        bool Shown;
    };
    const std::vector<Step> timeline = {
        {15.0f, Event::LevelEnd, false},        // 14.5 s after start
        {20.6f, Event::LevelEnd, true},         // the gap has passed
        {45.6f, Event::Close, false},           // closes 25 s after it was shown
        {60.0f, Event::LevelEnd, false},        // 14.4 s after the close
        {65.7f, Event::LevelEnd, true},         // 20.1 s after the close
        {66.0f, Event::Close, false},           //
        {71.0f, Event::Rewarded, true},         // no gap for a rewarded video
        {72.0f, Event::RewardedWatched, false}, // watching pushes the next interstitial back
        {91.0f, Event::LevelEnd, false},        //
        {92.1f, Event::MidLevel, false},        // mid-level needs 30 s
        {102.1f, Event::MidLevel, true},        //
    };
    for (const Step& step : timeline) {
        SCOPED_TRACE(step.Time);
        // The frame length is the distance to the step's absolute time (14.5 for the first), so
        // the times in the list must increase.
        TestScene.RunFrame(step.Time - static_cast<float>(TestScene.GetClock().GetTime()));
        switch (step.What) {
        case Event::LevelEnd:
            EXPECT_EQ(Ads->TryShowInterstitialAD(), step.Shown);
            break;
        case Event::MidLevel:
            EXPECT_EQ(Ads->TryShowMidInterstitial(), step.Shown);
            break;
        case Event::Close:
            service.CloseInterstitial();
            break;
        case Event::Rewarded:
            EXPECT_EQ(Ads->ShowRewardVideo(3), step.Shown);
            break;
        case Event::RewardedWatched:
            service.FinishRewardedVideo(true);
            break;
        }
        if (step.Shown) {
            EXPECT_FLOAT_EQ(Music->GetVolume(), 0.0f); // muted while the ad covers the game
        }
        if (step.What == Event::Close) {
            EXPECT_FLOAT_EQ(Music->GetVolume(), 0.4f);
        }
    }
    // The shows at 20.6, 65.7 and 102.1 count; the rewarded video at 71 does not.
    EXPECT_EQ(service.GetInterstitialsShown(), 3);
}

TEST_F(AdsManagerTest, BannersAreAskedForEveryTwentySecondsWithOrWithoutFill) {
    for (const bool fill : {false, true}) {
        SCOPED_TRACE(fill);
        AdsService& service = TestScene.GetAds();
        service.SetFill(fill);
        const int before = service.GetBannerRequests();
        // 84 frames of 0.5 s make 42 s, two periods with 2 s to spare. Both passes share one
        // scene, so requests are counted as a difference.
        for (int i = 0; i < 42 * 2; ++i) {
            TestScene.RunFrame(0.5f);
        }
        EXPECT_EQ(service.GetBannerRequests() - before, 2);
        EXPECT_EQ(service.IsBannerShown(), fill);
    }
}

TEST_F(AdsManagerTest, FirstBannerComesAtTwentySecondsOfGameTime) {
    AdsService& service = TestScene.GetAds();
    while (TestScene.GetClock().GetTime() < 19.9) {
        TestScene.RunFrame(0.1f);
    }
    EXPECT_EQ(service.GetBannerRequests(), 0);
    // This frame goes from about 19.9 to 20.1 s. A period counted from the start at 0.5 would
    // bring the first banner at 20.5 and fail the check.
    TestScene.RunFrame(0.2f);
    EXPECT_EQ(service.GetBannerRequests(), 1);
}

TEST_F(AdsManagerTest, RewardedAvailabilityChangesAreEachReportedOnce) {
    AdsService& service = TestScene.GetAds();
    service.SetFill(true);
    TestScene.RunFrame(0.1f);
    // A second frame with the same fill must add no report; the leading false in the expected list
    // comes from the setup.
    TestScene.RunFrame(0.1f);
    service.SetFill(false);
    TestScene.RunFrame(0.1f);
    service.SetFill(true);
    TestScene.RunFrame(0.1f);
    EXPECT_EQ(RVStates, (std::vector<bool>{false, true, false, true}));
}

TEST_F(AdsManagerTest, DestroyedPacingNoLongerHearsTheService) {
    AdsService& service = TestScene.GetAds();
    service.SetFill(true);
    TestScene.RunFrame(25.0f);
    ASSERT_TRUE(Ads->TryShowInterstitialAD());
    int closed = 0;
    AdsManager::OnInterstitialClosed = [&] { ++closed; };
    // The pacing goes away while its interstitial is still open, so the close below arrives with
    // nobody left to pass it on.
    TestScene.DestroyImmediate(Ads->GetNode());
    service.CloseInterstitial();
    EXPECT_EQ(closed, 0);
}

} // namespace
} // namespace tintrove

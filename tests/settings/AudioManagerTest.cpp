// Every game event's sound reaches its own group at its stereo place, a pan
// follows the board's columns as seen, a missing group leaves the event
// silent, and haptic requests go to the service, which honours the player's
// vibration switch.
#include "settings/AudioManager.h"

#include "platform/parts/AudioSource.h"
#include "platform/scene/Scene.h"
#include "settings/UtilsVibrate.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace tintrove {
namespace {

TEST(AudioManagerTest, EachEventPlaysOnlyItsOwnGroupAtItsPan) {
    using Group = Ref<AudioCollectionManager> AudioManager::*;
    struct Event {
        const char* Name;
        std::function<void(AudioManager&)> Operation;
        Group Collection;
        float Pan; // where the event is heard
    };
    const std::array<Event, 8> events = {{
        {"flip", [](AudioManager& a) { a.PlayFlipAudio(-0.5f); }, &AudioManager::FlipCollection,
         -0.5f},
        {"wrong", [](AudioManager& a) { a.PlayWrongAudio(0.25f); }, &AudioManager::WrongCollection,
         0.25f},
        {"collected", [](AudioManager& a) { a.PlayCollectedAudio(0.6f); },
         &AudioManager::CollectedCollection, 0.6f},
        {"coin", [](AudioManager& a) { a.PlayCoinCollectAudio(); },
         &AudioManager::CoinCollectCollection, 0.0f},
        {"merge", [](AudioManager& a) { a.PlayMergeAudio(-0.1f); }, &AudioManager::MergeCollection,
         -0.1f},
        {"splat", [](AudioManager& a) { a.PlaySplatAudio(0.3f); }, &AudioManager::SplatCollection,
         0.3f},
        {"reveal", [](AudioManager& a) { a.PlayRevealAudio(); }, &AudioManager::RevealCollection,
         0.0f},
        {"level complete", [](AudioManager& a) { a.PlayLevelCompleteAudio(); },
         &AudioManager::LevelCompleteCollection, 0.0f},
    }};
    Scene scene;
    AudioManager* audio = nullptr;
    std::array<AudioSource*, events.size()> sources{};
    scene.Build([&](Scene& s) {
        SceneNode& node = s.CreateNode("Audio");
        audio = &node.AddComponent<AudioManager>();
        auto clip = std::make_shared<AudioClip>("test", 44100, std::vector<float>(10));
        for (size_t i = 0; i < events.size(); ++i) {
            SceneNode& groupNode = node.CreateChild(events[i].Name);
            sources[i] = &groupNode.AddComponent<AudioSource>();
            sources[i]->Clip = clip;
            sources[i]->SetPan(0.9f); // a stale pan from an earlier play
            audio->*events[i].Collection = &groupNode.AddComponent<AudioCollectionManager>();
        }
    });
    for (size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(events[i].Name);
        events[i].Operation(*audio);
        for (size_t j = 0; j < sources.size(); ++j) {
            EXPECT_EQ(sources[j]->GetPlayCount(), j <= i ? 1 : 0) << events[j].Name;
        }
        EXPECT_FLOAT_EQ(sources[i]->GetPan(), events[i].Pan);
    }
    // The events as the game's rules name them play centred.
    scene.RunFrame(0.1f);
    audio->PlayFlipAudio();
    EXPECT_FLOAT_EQ(sources[0]->GetPan(), 0.0f);

    // A group missing from the scene: the event makes no sound and no error.
    for (const Event& event : events) {
        audio->*event.Collection = nullptr;
        event.Operation(*audio);
    }
    EXPECT_TRUE(scene.GetLog().Errors().empty());
}

// The board's columns spread evenly across the stereo width, in the order the
// camera shows them; what lies beyond keeps to the edge.
TEST(AudioManagerTest, APanFollowsTheColumnAsSeen) {
    struct Case {
        const char* Name;
        bool HasField;
        float LeftX;
        float RightX;
        float WorldX;
        float Pan;
    };
    const Case cases[] = {
        {"left column", true, -1.5f, 1.5f, -1.5f, -0.6f},
        {"middle column", true, -1.5f, 1.5f, 0.0f, 0.0f},
        {"right column", true, -1.5f, 1.5f, 1.5f, 0.6f},
        {"between columns", true, -1.5f, 1.5f, 0.75f, 0.3f},
        {"a destination beyond the board", true, -1.5f, 1.5f, 4.0f, 0.6f},
        {"seen from the other side", true, 1.5f, -1.5f, 1.5f, -0.6f},
        {"one column", true, 2.0f, 2.0f, 2.0f, 0.0f},
        {"before any board", false, 0.0f, 0.0f, -3.0f, 0.0f},
        {"a position that is not a number", true, -1.5f, 1.5f,
         std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Scene scene;
        AudioManager* audio = nullptr;
        scene.Build([&](Scene& s) { audio = &s.CreateNode("Audio").AddComponent<AudioManager>(); });
        audio->StereoWidth = 0.6f;
        if (c.HasField) {
            audio->SetStereoField(c.LeftX, c.RightX);
        }
        EXPECT_NEAR(audio->GetPanAt(c.WorldX), c.Pan, 1e-6f);
    }
}

TEST(UtilsVibrateTest, TriggersTheServiceWhichStaysSilentWhileVibrationIsOff) {
    Scene scene;
    UtilsVibrate::Vibrate(scene, HapticKind::ImpactLight);
    scene.GetHaptics().SetEnabled(false);
    UtilsVibrate::Vibrate(scene, HapticKind::Failure);
    scene.GetHaptics().SetEnabled(true);
    UtilsVibrate::Vibrate(scene, HapticKind::Success);
    EXPECT_EQ(scene.GetHaptics().GetPlayed(),
              (std::vector<HapticKind>{HapticKind::ImpactLight, HapticKind::Success}));
}

} // namespace
} // namespace tintrove

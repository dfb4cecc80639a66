// Every game event's sound reaches its own group, a missing group leaves the
// event silent, and haptic requests go to the service, which honours the
// player's vibration switch.
#include "settings/AudioManager.h"

#include "platform/parts/AudioSource.h"
#include "platform/scene/Scene.h"
#include "settings/UtilsVibrate.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace tintrove {
namespace {

TEST(AudioManagerTest, EachEventPlaysOnlyItsOwnGroup) {
    using Play = void (AudioManager::*)();
    using Group = Ref<AudioCollectionManager> AudioManager::*;
    struct Event {
        const char* Name;
        Play Operation;
        Group Collection;
    };
    const std::array<Event, 5> events = {{
        {"flip", &AudioManager::PlayFlipAudio, &AudioManager::FlipCollection},
        {"wrong", &AudioManager::PlayWrongAudio, &AudioManager::WrongCollection},
        {"collected", &AudioManager::PlayCollectedAudio, &AudioManager::CollectedCollection},
        {"coin", &AudioManager::PlayCoinCollectAudio, &AudioManager::CoinCollectCollection},
        {"merge", &AudioManager::PlayMergeAudio, &AudioManager::MergeCollection},
    }};
    Scene scene;
    AudioManager* audio = nullptr;
    std::array<AudioSource*, 5> sources{};
    scene.Build([&](Scene& s) {
        SceneNode& node = s.CreateNode("Audio");
        audio = &node.AddComponent<AudioManager>();
        auto clip = std::make_shared<AudioClip>("test", 44100, std::vector<float>(10));
        for (size_t i = 0; i < events.size(); ++i) {
            SceneNode& groupNode = node.CreateChild(events[i].Name);
            sources[i] = &groupNode.AddComponent<AudioSource>();
            sources[i]->Clip = clip;
            audio->*events[i].Collection = &groupNode.AddComponent<AudioCollectionManager>();
        }
    });
    for (size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(events[i].Name);
        (audio->*events[i].Operation)();
        for (size_t j = 0; j < sources.size(); ++j) {
            EXPECT_EQ(sources[j]->GetPlayCount(), j <= i ? 1 : 0) << events[j].Name;
        }
    }

    // A group missing from the scene: the event makes no sound and no error.
    for (const Event& event : events) {
        audio->*event.Collection = nullptr;
        (audio->*event.Operation)();
    }
    EXPECT_TRUE(scene.GetLog().Errors().empty());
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

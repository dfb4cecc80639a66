// A sound group on the scene clock: the fixed rotation, the cool-off, a busy
// source holding up the rotation, and which sources belong to the group.
#include "settings/AudioCollectionManager.h"

#include "platform/parts/AudioSource.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tintrove {
namespace {

// Plays sound groups against the scene clock and checks which source starts, by comparing play
// counts or the group's own list. Clips are silence at 1000 samples a second, so 0.5 s is 500
// samples, and their length decides how long a source stays busy. Sources are placed in the
// hierarchy during Build, and the group has gathered them by the time Build returns. Requests then
// go through PlayAudio, with frames run between them to move the clock.
std::shared_ptr<const AudioClip> ClipOfLength(float seconds) {
    return std::make_shared<AudioClip>("test", 1000,
                                       std::vector<float>(static_cast<size_t>(seconds * 1000.0f)));
}

// Time is an absolute scene clock time in seconds, not a gap. Times in a case must not decrease,
// since the clock only runs forwards.
struct Request {
    double Time;
    int Plays; // index of the source that starts, -1 when the request is dropped
};

// One source is made for each entry in ClipLengths, in that order, so Plays indexes the same list.
struct RotationCase {
    const char* Name;
    float CoolOffTime;
    std::vector<float> ClipLengths;
    std::vector<Request> Requests;
};

TEST(AudioCollectionManagerTest, PlaysInRotationUnlessCoolingOffOrTheNextSourceIsBusy) {
    // With 1 s clips, source 0 is next at 0.4 but busy until 1.0, so nothing plays. With 0.5 s
    // clips it is free again at 0.6, then busy at 0.8.
    const std::vector<RotationCase> cases = {
        {"cool-off drops a request too soon after the last play",
         0.1f,
         {0.01f, 0.01f, 0.01f},
         {{10.0, 0}, {10.05, -1}, {10.12, 1}}},
        {"a busy source holds up the rotation",
         0.0f,
         {1.0f, 1.0f},
         {{0.0, 0}, {0.2, 1}, {0.4, -1}}},
        {"a play at time 0 does not start the cool-off",
         0.1f,
         {0.01f, 0.01f},
         {{0.0, 0}, {0.05, 1}, {0.1, -1}, {0.16, 0}}},
        {"the rotation wraps around once the sources are free",
         0.0f,
         {0.5f, 0.5f},
         {{0.0, 0}, {0.1, 1}, {0.6, 0}, {0.7, 1}, {0.8, -1}}},
    };
    for (const RotationCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Scene scene;
        AudioCollectionManager* group = nullptr;
        std::vector<AudioSource*> sources;
        scene.Build([&](Scene& s) {
            SceneNode& node = s.CreateNode("Group");
            for (size_t i = 0; i < c.ClipLengths.size(); ++i) {
                auto& source =
                    node.CreateChild("Source" + std::to_string(i)).AddComponent<AudioSource>();
                source.Clip = ClipOfLength(c.ClipLengths[i]);
                sources.push_back(&source);
            }
            group = &node.AddComponent<AudioCollectionManager>();
            group->CoolOffTime = c.CoolOffTime;
        });
        for (const Request& request : c.Requests) {
            SCOPED_TRACE(request.Time);
            const double now = scene.GetClock().GetTime();
            if (request.Time > now) {
                // The frame is as long as the gap, which lands the clock on the request time. A
                // request at time 0 runs no frame.
                scene.RunFrame(static_cast<float>(request.Time - now));
            }
            std::vector<int> before;
            for (const AudioSource* source : sources) {
                before.push_back(source->GetPlayCount());
            }
            group->PlayAudio();
            for (size_t i = 0; i < sources.size(); ++i) {
                // A dropped request's -1 matches no index, so every source is expected to stay
                // still.
                const int expected = static_cast<int>(i) == request.Plays ? 1 : 0;
                EXPECT_EQ(sources[i]->GetPlayCount() - before[i], expected) << "source " << i;
            }
        }
        // Dropped requests are normal and must not be logged as errors.
        EXPECT_TRUE(scene.GetLog().Errors().empty());
    }
}

TEST(AudioCollectionManagerTest, TakesTheSourcesOfItsActiveSubtreeInHierarchyOrder) {
    Scene scene;
    AudioCollectionManager* group = nullptr;
    std::vector<AudioSource*> expected;
    scene.Build([&](Scene& s) {
        SceneNode& node = s.CreateNode("Group");
        expected.push_back(&node.AddComponent<AudioSource>());
        SceneNode& first = node.CreateChild("First");
        expected.push_back(&first.AddComponent<AudioSource>());
        expected.push_back(&first.CreateChild("Inner").AddComponent<AudioSource>());
        SceneNode& hidden = node.CreateChild("Hidden");
        // Left out of the expected list because its node is inactive when the group gathers its
        // sources.
        hidden.AddComponent<AudioSource>();
        hidden.SetActive(false);
        expected.push_back(&node.CreateChild("Last").AddComponent<AudioSource>());
        group = &node.AddComponent<AudioCollectionManager>();
    });
    // Stops the test on a size mismatch, since the loop below indexes both lists.
    ASSERT_EQ(group->Audios.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(group->Audios[i].Get(), expected[i]) << i;
    }
}

TEST(AudioCollectionManagerTest, ADestroyedSourceLeavesTheRotationWithAnError) {
    Scene scene;
    AudioCollectionManager* group = nullptr;
    AudioSource* kept = nullptr;
    AudioSource* lost = nullptr;
    scene.Build([&](Scene& s) {
        SceneNode& node = s.CreateNode("Group");
        lost = &node.CreateChild("Lost").AddComponent<AudioSource>();
        kept = &node.CreateChild("Kept").AddComponent<AudioSource>();
        lost->Clip = kept->Clip = ClipOfLength(0.01f);
        group = &node.AddComponent<AudioCollectionManager>();
    });
    // The lost source is first in the rotation, so the next request meets it straight away.
    scene.DestroyImmediate(*lost);

    group->PlayAudio();
    // Lets the 0.01 s clip finish, so the kept source is free for the second request.
    scene.RunFrame(0.1f);
    group->PlayAudio();

    // Two plays from two requests: the one that met the destroyed source still went on to the kept
    // one. The single error shows the entry was dropped, not met again.
    EXPECT_EQ(kept->GetPlayCount(), 2);
    EXPECT_EQ(scene.GetLog().Errors(),
              std::vector<std::string>{"Destroyed audio source in group Group"});

    // With no source left, a request logs an error and plays nothing.
    scene.DestroyImmediate(*kept);
    group->PlayAudio();
    EXPECT_EQ(scene.GetLog().Errors().back(), "No audio source in group Group");
}

} // namespace
} // namespace tintrove

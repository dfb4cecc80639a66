// A source's play as an output hears it: the pan set before it, a pitch and
// gain drawn within the source's variation from the mixer's own random
// source (the game's seeded sequence stays as it was), and a busy time that
// follows the pitch.
#include "platform/parts/AudioSource.h"

#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace tintrove {
namespace {

// Values as they stood at the moment of one play. They are copied because the source draws a new
// pitch the next time it plays.
struct Heard {
    float Pan;
    float Pitch;
    float Volume;
};

// Stands in for a sound device and keeps a record of the plays; stops and volume changes are
// ignored.
class HearingOutput final : public AudioOutput {
public:
    // Pan and pitch are read from the source during the call, so both must already be set when the
    // output is told of the play. The volume arrives as an argument.
    void OnPlay(const AudioSource& source, float volume) override {
        Plays.push_back({source.GetPan(), source.GetPitch(), volume});
    }
    void OnStop(const AudioSource&) override {}
    void OnVolumeChanged(const AudioSource&, float) override {}
    std::vector<Heard> Plays;
};

// A scene with one source and a recording output. Members are destroyed in reverse order, so
// Output goes before GameScene.
struct SourceScene {
    Scene GameScene;
    HearingOutput Output;
    AudioSource* Source = nullptr;

    SourceScene() {
        GameScene.GetAudio().SetOutput(&Output);
        // A fixed seed for the variation makes the drawn values repeat from run to run.
        GameScene.GetAudio().GetVariation().Seed(5);
        GameScene.Build([this](Scene& s) {
            Source = &s.CreateNode("Source").AddComponent<AudioSource>();
            Source->Clip = std::make_shared<AudioClip>("one second", 100, std::vector<float>(100));
        });
        GameScene.RunFrame(0.0f);
    }
    // Detaches the output while it still exists; otherwise the scene would be left holding a
    // pointer to a destroyed object during its own teardown.
    ~SourceScene() { GameScene.GetAudio().SetOutput(nullptr); }
};

// Variation spreads the pitch to both sides of 1 but only lowers the gain. With volume 0.5, master
// 0.8 and a gain variation of 0.2, plays lie between 0.32 and 0.4.
TEST(AudioSourceTest, EachPlayDrawsItsPitchAndGainWithinTheVariation) {
    SourceScene scene;
    AudioSource& source = *scene.Source;
    source.PitchVariation = 0.05f;
    source.GainVariation = 0.2f;
    source.SetVolume(0.5f);
    scene.GameScene.GetAudio().SetMasterVolume(0.8f);
    for (int i = 0; i < 50; ++i) {
        source.Play();
    }
    bool pitchVaries = false;
    for (const Heard& play : scene.Output.Plays) {
        EXPECT_GE(play.Pitch, 0.95f);
        EXPECT_LE(play.Pitch, 1.05f);
        EXPECT_GE(play.Volume, 0.5f * 0.8f * 0.8f - 1e-6f);
        EXPECT_LE(play.Volume, 0.5f * 0.8f + 1e-6f);
        // One play that differs from the first is enough to show that the pitch is drawn anew.
        pitchVaries |= play.Pitch != scene.Output.Plays.front().Pitch;
    }
    EXPECT_TRUE(pitchVaries);
    // The device keeps the play's own gain as the master volume changes.
    const float drawn = source.GetEffectiveVolume() / (0.5f * 0.8f);
    scene.GameScene.GetAudio().SetMasterVolume(0.4f);
    EXPECT_FLOAT_EQ(source.GetEffectiveVolume(), 0.5f * 0.4f * drawn);

    // Out-of-range variations stay playable: never reversed, silent or louder.
    source.PitchVariation = 3.0f;
    source.GainVariation = -1.0f;
    for (int i = 0; i < 50; ++i) {
        source.Play();
        ASSERT_GE(source.GetPitch(), 0.5f);
        ASSERT_FLOAT_EQ(source.GetEffectiveVolume(), 0.5f * 0.4f);
    }
}

TEST(AudioSourceTest, WithoutVariationEveryPlayIsTheClipAsMade) {
    SourceScene scene;
    scene.Source->Play();
    scene.Source->Play();
    for (const Heard& play : scene.Output.Plays) {
        EXPECT_FLOAT_EQ(play.Pitch, 1.0f);
        EXPECT_FLOAT_EQ(play.Volume, 1.0f);
    }
}

// Values beyond -1 and 1 stop at the nearer limit, and NaN, which a plain comparison would let
// through, becomes the centre.
TEST(AudioSourceTest, ThePanIsHeardFromTheNextPlayAndStaysInRange) {
    SourceScene scene;
    AudioSource& source = *scene.Source;
    struct Case {
        float Set;
        float Heard;
    };
    const Case cases[] = {{-0.6f, -0.6f},
                          {1.0f, 1.0f},
                          {7.0f, 1.0f},
                          {-2.0f, -1.0f},
                          {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const Case& c : cases) {
        source.SetPan(c.Set);
        source.Play();
        EXPECT_FLOAT_EQ(scene.Output.Plays.back().Pan, c.Heard) << c.Set;
    }
}

// The clip lasts one second at pitch 1, so at pitch 1.25 it ends after 0.8 seconds.
TEST(AudioSourceTest, AHigherPitchEndsTheSoundSooner) {
    SourceScene scene;
    AudioSource& source = *scene.Source;
    source.PitchVariation = 0.5f;
    // Plays until one comes out clearly fast.
    do {
        source.Play();
    } while (source.GetPitch() < 1.25f);
    const float lasts = 1.0f / source.GetPitch();
    // The two frames stop 0.02 seconds before the end and 0.02 after it. At pitch 1.25 the second
    // stop is at 0.82, still short of a full second, so a busy time that ignored the pitch would
    // fail the last check.
    scene.GameScene.RunFrame(lasts - 0.02f);
    EXPECT_TRUE(source.IsPlaying());
    scene.GameScene.RunFrame(0.04f);
    EXPECT_FALSE(source.IsPlaying());
}

// Both scenes start from one seed, and only the noisy one plays, with both variations on so there
// is something to draw.
TEST(AudioSourceTest, PlaysLeaveTheGamesSeededSequenceAlone) {
    SourceScene quiet;
    SourceScene noisy;
    quiet.GameScene.GetRandom().Seed(9);
    noisy.GameScene.GetRandom().Seed(9);
    noisy.Source->PitchVariation = 0.1f;
    noisy.Source->GainVariation = 0.1f;
    for (int i = 0; i < 10; ++i) {
        noisy.Source->Play();
        // Each comparison takes one number from both sequences. A play that used the game's
        // sequence would put the noisy scene ahead, and the pairs would stop matching.
        EXPECT_EQ(quiet.GameScene.GetRandom().NextUInt32(),
                  noisy.GameScene.GetRandom().NextUInt32());
    }
}

} // namespace
} // namespace tintrove

// The designed sounds: nothing is made until asked, every clip comes out the
// same on every run, never clips and carries more than pure tones; the
// effects share one loudness; the music runs over a minute, sits well under
// the effects at the player's default music volume without fading out, and
// loops without a seam.
#include "audio/SoundBank.h"

#include "audio/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace tintrove {
namespace {

// The default music volume of the settings, which the music plays at.
constexpr float DefaultMusicVolume = 0.3f;

// The share of a clip's energy above `hz`, through a fourth-order high-pass
// (two Butterworth sections), steep enough that a pure tone an octave or two
// below reads as almost nothing.
double ShareAbove(const std::vector<float>& samples, int32_t rate, double hz) {
    const double w = 2.0 * std::numbers::pi * hz / rate;
    const double cosw = std::cos(w);
    double high = 0.0;
    double all = 0.0;
    std::vector<double> signal(samples.begin(), samples.end());
    for (const double q : {0.5412, 1.3066}) {
        const double alpha = std::sin(w) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        const double b0 = (1.0 + cosw) / 2.0 / a0;
        const double b1 = -(1.0 + cosw) / a0;
        const double a1 = -2.0 * cosw / a0;
        const double a2 = (1.0 - alpha) / a0;
        double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
        for (double& value : signal) {
            const double y = b0 * value + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = value;
            y2 = y1;
            y1 = y;
            value = y;
        }
    }
    for (size_t i = 0; i < samples.size(); ++i) {
        high += signal[i] * signal[i];
        all += static_cast<double>(samples[i]) * samples[i];
    }
    return all > 0.0 ? high / all : 0.0;
}

float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float sample : samples) {
        peak = std::max(peak, std::fabs(sample));
    }
    return peak;
}

TEST(SoundBankTest, NothingIsMadeUntilAskedAndEveryRunMakesTheSame) {
    const SoundBank bank = SoundBank::Create();
    const std::vector<std::shared_ptr<const AudioClip>> clips = bank.AllClips();
    ASSERT_EQ(clips.size(), 11u);
    for (const auto& clip : clips) {
        ASSERT_NE(clip, nullptr);
        EXPECT_FALSE(clip->IsReady()) << clip->GetName();
        EXPECT_GT(clip->GetLength(), 0.03f) << clip->GetName();
    }
    EXPECT_EQ(clips[clips.size() - 2], bank.MusicLeft);
    EXPECT_EQ(clips.back(), bank.MusicRight);
    const SoundBank again = SoundBank::Create();
    EXPECT_EQ(bank.Splat->GetSamples(), again.Splat->GetSamples());
}

TEST(SoundBankTest, EveryEffectHasTheSameLoudnessUnderTheCeilingAndMoreThanTones) {
    const SoundBank bank = SoundBank::Create();
    for (const auto& clip : bank.AllClips()) {
        if (clip == bank.MusicLeft || clip == bank.MusicRight) {
            continue;
        }
        SCOPED_TRACE(clip->GetName());
        const std::vector<float>& samples = clip->GetSamples();
        ASSERT_EQ(samples.size(), clip->GetSampleCount());
        ASSERT_TRUE(std::all_of(samples.begin(), samples.end(),
                                [](float sample) { return std::isfinite(sample); }));
        EXPECT_LE(Peak(samples), SoundBank::Ceiling);
        EXPECT_NEAR(SoundSynth::LoudnessDb(samples, clip->GetSampleRate(), SoundBank::EffectWindow),
                    SoundBank::EffectLoudnessDb, 1.0f);
        // A noise transient and overtones put energy above 2 kHz: a
        // thousandth at least, where a pure tone at 500 Hz leaves a
        // sixtieth of that.
        EXPECT_GT(ShareAbove(samples, clip->GetSampleRate(), 2000.0), 0.001);
        // It ends in silence, not with a click.
        EXPECT_LT(std::fabs(samples.back()), 0.01f);
    }
}

TEST(SoundBankTest, TheMusicSitsWellUnderTheEffectsAndLoopsWithoutASeam) {
    const SoundBank bank = SoundBank::Create();
    const AudioClip& music = *bank.MusicLeft;
    EXPECT_GE(music.GetLength(), 60.0f);
    const std::vector<float>& samples = music.GetSamples();
    const int32_t rate = music.GetSampleRate();
    EXPECT_LE(Peak(samples), SoundBank::MusicCeiling);
    // At the default volume, music and an effect together stay under full scale.
    EXPECT_LT(Peak(samples) * DefaultMusicVolume + SoundBank::Ceiling, 0.9f);

    // Heard at the default volume, its loudest stretch lies under an effect,
    // near enough to be heard as part of the mix, and no stretch of it fades
    // to nothing.
    const float volumeDb = 20.0f * std::log10(DefaultMusicVolume);
    const float loudest = SoundSynth::LoudnessDb(samples, rate, SoundBank::MusicWindow) + volumeDb;
    const float under = SoundBank::EffectLoudnessDb - loudest;
    EXPECT_GE(under, 3.0f);
    EXPECT_LE(under, 10.0f);
    const auto window = static_cast<size_t>(SoundBank::MusicWindow * static_cast<float>(rate));
    for (size_t start = 0; start + window <= samples.size(); start += window) {
        const std::vector<float> stretch(samples.begin() + static_cast<std::ptrdiff_t>(start),
                                         samples.begin() +
                                             static_cast<std::ptrdiff_t>(start + window));
        EXPECT_GT(SoundSynth::LoudnessDb(stretch, rate, SoundBank::MusicWindow) + volumeDb,
                  loudest - 10.0f)
            << "at " << static_cast<float>(start) / static_cast<float>(rate) << " s";
    }
    // Voices beyond sines, but mostly warm.
    const double high = ShareAbove(samples, rate, 2000.0);
    EXPECT_GT(high, 0.005);
    EXPECT_LT(high, 0.2);

    // The step from the last sample back to the first is no larger than the
    // music's own steps.
    float largestStep = 0.0f;
    for (size_t i = 1; i < samples.size(); ++i) {
        largestStep = std::max(largestStep, std::fabs(samples[i] - samples[i - 1]));
    }
    EXPECT_LE(std::fabs(samples.front() - samples.back()), largestStep);
}

TEST(SoundBankTest, TheLoudnessFigureReadsKnownSignals) {
    constexpr int32_t Rate = 44100;
    const auto sine = [](float hz, float amplitude, float seconds) {
        std::vector<float> samples(static_cast<size_t>(seconds * Rate));
        for (size_t i = 0; i < samples.size(); ++i) {
            samples[i] = amplitude * std::sin(2.0f * std::numbers::pi_v<float> * hz *
                                              static_cast<float>(i) / Rate);
        }
        return samples;
    };
    struct Case {
        const char* Name;
        std::vector<float> Samples;
        float Db;
        float Tolerance;
    };
    std::vector<float> burst = sine(1000.0f, 1.0f, 0.05f);
    burst.resize(Rate, 0.0f); // the loudest window counts, not the silence after
    const Case cases[] = {
        {"full-scale sine", sine(1000.0f, 1.0f, 1.0f), -3.01f, 0.2f},
        {"half scale", sine(1000.0f, 0.5f, 1.0f), -9.03f, 0.2f},
        {"a short burst in silence", burst, -3.01f, 0.3f},
        {"rumble below what a phone plays", sine(25.0f, 1.0f, 1.0f), -15.0f, 3.0f},
        {"silence", std::vector<float>(Rate, 0.0f), -120.0f, 0.0f},
        {"nothing", {}, -120.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_NEAR(SoundSynth::LoudnessDb(c.Samples, Rate, 0.05f), c.Db, c.Tolerance);
    }
}

} // namespace
} // namespace tintrove

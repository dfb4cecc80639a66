// Synthesises each effect from a few gliding tones with a quick attack and a
// decay, and the music as an arpeggio over four chords; the same on every run.
#include "content/SoundBank.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace tintrove {

namespace {

constexpr int SampleRate = 44100;

struct Tone {
    float Start = 0.0f;    // seconds into the clip
    float Length = 0.1f;   // seconds
    float FromHz = 440.0f; // pitch at the start
    float ToHz = 440.0f;   // pitch at the end (a glide)
    float Gain = 0.5f;
    float Attack = 0.005f; // seconds to full gain
    float Overtone = 0.2f; // share of the octave above, for a rounder sound
};

// Adds each tone with a short attack and an exponential decay, then keeps the
// mix inside [-1, 1].
std::shared_ptr<const AudioClip> Render(const char* name, float length,
                                        const std::vector<Tone>& tones) {
    auto clip = std::make_shared<AudioClip>();
    clip->Name = name;
    clip->SampleRate = SampleRate;
    clip->Samples.assign(static_cast<size_t>(length * SampleRate), 0.0f);
    for (const Tone& tone : tones) {
        double phase = 0.0;
        const auto first = static_cast<size_t>(tone.Start * SampleRate);
        const auto count = static_cast<size_t>(tone.Length * SampleRate);
        for (size_t i = 0; i < count && first + i < clip->Samples.size(); ++i) {
            const float t = static_cast<float>(i) / SampleRate;
            const float progress = t / tone.Length;
            const float hz = tone.FromHz + (tone.ToHz - tone.FromHz) * progress;
            phase += 2.0 * std::numbers::pi * hz / SampleRate;
            const float attack = tone.Attack > 0.0f ? std::fmin(1.0f, t / tone.Attack) : 1.0f;
            const float envelope = attack * std::exp(-4.0f * progress) * (1.0f - progress);
            const float wave =
                static_cast<float>(std::sin(phase) + tone.Overtone * std::sin(2.0 * phase));
            clip->Samples[first + i] += tone.Gain * envelope * wave;
        }
    }
    for (float& sample : clip->Samples) {
        sample = std::tanh(sample);
    }
    return clip;
}

// Four bars of a slow arpeggio over C, A minor, F and G, each note a soft bell.
std::shared_ptr<const AudioClip> RenderMusic() {
    const float chords[4][3] = {{261.63f, 329.63f, 392.00f},
                                {220.00f, 261.63f, 329.63f},
                                {174.61f, 220.00f, 261.63f},
                                {196.00f, 246.94f, 293.66f}};
    const float beat = 0.5f;
    std::vector<Tone> notes;
    for (int bar = 0; bar < 4; ++bar) {
        for (int step = 0; step < 8; ++step) {
            const float hz = chords[bar][step % 3] * (step >= 3 && step < 6 ? 2.0f : 1.0f);
            notes.push_back({(bar * 8 + step) * beat, 1.4f, hz, hz, 0.16f, 0.02f, 0.35f});
        }
        notes.push_back(
            {bar * 8 * beat, 4.0f, chords[bar][0] / 2, chords[bar][0] / 2, 0.12f, 0.3f, 0.1f});
    }
    return Render("music", 32 * beat, notes);
}

} // namespace

SoundBank SoundBank::Synthesise() {
    SoundBank bank;
    bank.Flip = Render("flip", 0.12f, {{0.0f, 0.12f, 520.0f, 880.0f, 0.45f, 0.004f, 0.15f}});
    bank.Wrong = Render("wrong", 0.28f,
                        {{0.0f, 0.14f, 180.0f, 150.0f, 0.5f, 0.004f, 0.6f},
                         {0.13f, 0.15f, 160.0f, 120.0f, 0.5f, 0.004f, 0.6f}});
    bank.Collected = Render("collected", 0.5f,
                            {{0.0f, 0.3f, 659.25f, 659.25f, 0.35f, 0.005f, 0.3f},
                             {0.08f, 0.3f, 783.99f, 783.99f, 0.35f, 0.005f, 0.3f},
                             {0.16f, 0.34f, 1046.5f, 1046.5f, 0.35f, 0.005f, 0.3f}});
    bank.CoinCollect =
        Render("coin", 0.08f, {{0.0f, 0.08f, 1567.98f, 1975.5f, 0.3f, 0.002f, 0.1f}});
    bank.Merge = Render("merge", 0.22f,
                        {{0.0f, 0.22f, 300.0f, 600.0f, 0.45f, 0.01f, 0.4f},
                         {0.04f, 0.16f, 450.0f, 900.0f, 0.25f, 0.01f, 0.2f}});
    bank.Music = RenderMusic();
    return bank;
}

} // namespace tintrove

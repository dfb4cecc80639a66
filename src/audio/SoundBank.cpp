// Each effect is layered from a tonal body, a short noise transient and a
// filter sweep, then mastered to the bank's loudness under its ceiling, so
// that no clip stands out from the others; the same on every run.
#include "audio/SoundBank.h"

#include "audio/MusicLoop.h"
#include "audio/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

namespace tintrove {

namespace {

using SoundSynth::FilterKind;
using SoundSynth::NoiseBurst;
using SoundSynth::Note;
using SoundSynth::Wave;

constexpr int32_t EffectRate = 44100;

struct Layers {
    std::vector<Note> Notes;
    std::vector<NoiseBurst> Noises;
};

// An effect made in one step when first needed.
std::shared_ptr<const AudioClip> Effect(std::string name, float length, Layers layers) {
    const auto count = static_cast<size_t>(length * static_cast<float>(EffectRate));
    return std::make_shared<AudioClip>(std::move(name), EffectRate, count,
                                       [layers = std::move(layers)](std::vector<float>& samples) {
                                           for (const Note& note : layers.Notes) {
                                               SoundSynth::AddNote(samples, EffectRate, note);
                                           }
                                           for (const NoiseBurst& noise : layers.Noises) {
                                               SoundSynth::AddNoise(samples, EffectRate, noise);
                                           }
                                           SoundSynth::Master(
                                               samples, EffectRate, SoundBank::EffectWindow,
                                               SoundBank::EffectLoudnessDb, SoundBank::Ceiling);
                                           return true;
                                       });
}

float Midi(int note) {
    return 440.0f * std::exp2(static_cast<float>(note - 69) / 12.0f);
}

// A soft mallet: sine modulated at twice its pitch, the modulation dying
// with the note.
Note Bell(float start, float hz, float gain, float decay, float length) {
    Note bell;
    bell.Start = start;
    bell.Length = length;
    bell.FromHz = hz;
    bell.FmRatio = 2.0f;
    bell.FmIndex = 1.6f;
    bell.Gain = gain;
    bell.Attack = 0.003f;
    bell.Decay = decay;
    bell.Release = length * 0.3f;
    return bell;
}

// A brass note: a detuned pair of saws whose low-pass opens as it swells.
Note Brass(float start, float hz, float length, float gain) {
    Note brass;
    brass.Start = start;
    brass.Length = length;
    brass.FromHz = hz;
    brass.Shape = Wave::Saw;
    brass.DetuneCents = 6.0f;
    brass.VibratoHz = 5.0f;
    brass.VibratoCents = length > 0.5f ? 8.0f : 0.0f;
    brass.Gain = gain;
    brass.Attack = 0.025f;
    brass.Decay = 0.35f;
    brass.Sustain = 0.6f;
    brass.Release = std::min(0.4f, length * 0.4f);
    brass.Filter = FilterKind::LowPass;
    brass.CutoffFromHz = 800.0f;
    brass.CutoffToHz = 3200.0f;
    brass.Resonance = 0.9f;
    return brass;
}

// A ring turns over: a jelly "bloop" rising in pitch, a tick of contact and
// a breath of air that brightens as it goes.
Layers FlipLayers() {
    Note body{.Length = 0.16f,
              .FromHz = 330.0f,
              .ToHz = 640.0f,
              .Gain = 0.6f,
              .Attack = 0.004f,
              .Decay = 0.055f,
              .Release = 0.03f};
    Note shine = body;
    shine.FromHz = 660.0f;
    shine.ToHz = 1280.0f;
    shine.Shape = Wave::Triangle;
    shine.Gain = 0.12f;
    shine.Decay = 0.035f;
    return {{body, shine},
            {{.Length = 0.012f,
              .Gain = 0.5f,
              .Decay = 0.004f,
              .CutoffFromHz = 3500.0f,
              .Resonance = 0.8f,
              .Seed = 11},
             {.Length = 0.14f,
              .Gain = 0.25f,
              .Attack = 0.03f,
              .Decay = 0.05f,
              .CutoffFromHz = 900.0f,
              .CutoffToHz = 3200.0f,
              .Resonance = 2.0f,
              .Seed = 12}}};
}

// A refused move: two dull knocks, falling, their brightness closing.
Layers WrongLayers() {
    struct Knock {
        float Start;
        float FromHz;
        float ToHz;
        uint32_t Seed;
    };
    Layers layers;
    for (const Knock& knock : {Knock{0.0f, 196.0f, 165.0f, 21}, Knock{0.14f, 175.0f, 139.0f, 22}}) {
        layers.Notes.push_back({.Start = knock.Start,
                                .Length = 0.14f,
                                .FromHz = knock.FromHz,
                                .ToHz = knock.ToHz,
                                .Shape = Wave::Square,
                                .Gain = 0.5f,
                                .Attack = 0.003f,
                                .Decay = 0.07f,
                                .Release = 0.03f,
                                .Filter = FilterKind::LowPass,
                                .CutoffFromHz = 1800.0f,
                                .CutoffToHz = 350.0f,
                                .Resonance = 1.2f});
        layers.Noises.push_back({.Start = knock.Start,
                                 .Length = 0.015f,
                                 .Gain = 0.5f,
                                 .Decay = 0.006f,
                                 .Filter = FilterKind::LowPass,
                                 .CutoffFromHz = 1200.0f,
                                 .Seed = knock.Seed});
    }
    return layers;
}

// A stack lands in its destination: a rising chime of three bells over a
// warm root, a bright tick and a rising swish.
Layers CollectedLayers() {
    Layers layers;
    const std::array<int, 3> notes = {76, 79, 84}; // E5 G5 C6
    for (size_t k = 0; k < notes.size(); ++k) {
        layers.Notes.push_back(
            Bell(0.07f * static_cast<float>(k), Midi(notes[k]), 0.35f, 0.16f, 0.45f));
    }
    layers.Notes.push_back({.Length = 0.5f,
                            .FromHz = Midi(60),
                            .Gain = 0.2f,
                            .Attack = 0.005f,
                            .Decay = 0.2f,
                            .Release = 0.1f});
    layers.Noises.push_back({.Length = 0.02f,
                             .Gain = 0.3f,
                             .Decay = 0.006f,
                             .Filter = FilterKind::HighPass,
                             .CutoffFromHz = 5000.0f,
                             .Seed = 31});
    layers.Noises.push_back({.Length = 0.25f,
                             .Gain = 0.15f,
                             .Attack = 0.08f,
                             .Decay = 0.08f,
                             .CutoffFromHz = 1500.0f,
                             .CutoffToHz = 6000.0f,
                             .Resonance = 1.5f,
                             .Seed = 32});
    return layers;
}

// The coin counter: a small metallic ting and its fifth.
Layers CoinLayers() {
    Note ting = Bell(0.0f, Midi(91), 0.4f, 0.04f, 0.12f); // G6
    ting.FmRatio = 3.01f;
    ting.FmIndex = 1.2f;
    Note fifth = Bell(0.035f, Midi(96), 0.25f, 0.035f, 0.1f); // C7
    return {{ting, fifth},
            {{.Length = 0.006f,
              .Gain = 0.3f,
              .Decay = 0.002f,
              .Filter = FilterKind::HighPass,
              .CutoffFromHz = 6000.0f,
              .Seed = 41},
             {.Length = 0.08f,
              .Gain = 0.08f,
              .Attack = 0.01f,
              .Decay = 0.03f,
              .CutoffFromHz = 4000.0f,
              .CutoffToHz = 8000.0f,
              .Resonance = 1.5f,
              .Seed = 42}}};
}

// Two rings merge: a gooey rising "blorp", a resonant low-pass opening over
// a saw pair, with a soft splash at the start.
Layers MergeLayers() {
    Note goo{.Length = 0.28f,
             .FromHz = 150.0f,
             .ToHz = 240.0f,
             .Shape = Wave::Saw,
             .DetuneCents = 10.0f,
             .Gain = 0.45f,
             .Attack = 0.01f,
             .Decay = 0.12f,
             .Sustain = 0.2f,
             .Release = 0.08f,
             .Filter = FilterKind::LowPass,
             .CutoffFromHz = 300.0f,
             .CutoffToHz = 2800.0f,
             .Resonance = 3.0f};
    Note sub{.Length = 0.26f,
             .FromHz = 150.0f,
             .ToHz = 240.0f,
             .Gain = 0.3f,
             .Attack = 0.01f,
             .Decay = 0.1f,
             .Release = 0.06f};
    return {{goo, sub},
            {{.Length = 0.015f,
              .Gain = 0.4f,
              .Decay = 0.005f,
              .Filter = FilterKind::LowPass,
              .CutoffFromHz = 2000.0f,
              .Seed = 51},
             {.Length = 0.2f,
              .Gain = 0.15f,
              .Attack = 0.02f,
              .Decay = 0.06f,
              .CutoffFromHz = 600.0f,
              .CutoffToHz = 2400.0f,
              .Resonance = 1.5f,
              .Seed = 52}}};
}

// A button: a short woody tick.
Layers ClickLayers() {
    Note tick{.Length = 0.04f,
              .FromHz = 1500.0f,
              .ToHz = 900.0f,
              .Gain = 0.5f,
              .Attack = 0.001f,
              .Decay = 0.012f,
              .Release = 0.01f};
    Note edge = tick;
    edge.FromHz = 3000.0f;
    edge.ToHz = 2400.0f;
    edge.Shape = Wave::Triangle;
    edge.Gain = 0.15f;
    edge.Decay = 0.006f;
    return {{tick, edge},
            {{.Length = 0.004f,
              .Gain = 0.5f,
              .Decay = 0.0015f,
              .Filter = FilterKind::HighPass,
              .CutoffFromHz = 4000.0f,
              .Seed = 61},
             {.Length = 0.03f,
              .Gain = 0.12f,
              .Decay = 0.01f,
              .Filter = FilterKind::LowPass,
              .CutoffFromHz = 8000.0f,
              .CutoffToHz = 2000.0f,
              .Seed = 62}}};
}

// Paint hits the picture: a soft thump, a wet spray whose brightness falls
// away, and a few droplets.
Layers SplatLayers() {
    Layers layers;
    layers.Notes.push_back({.Length = 0.2f,
                            .FromHz = 160.0f,
                            .ToHz = 55.0f,
                            .Gain = 0.7f,
                            .Attack = 0.002f,
                            .Decay = 0.06f,
                            .Release = 0.05f});
    const std::array<float, 3> drops = {0.06f, 0.11f, 0.17f};
    for (size_t k = 0; k < drops.size(); ++k) {
        layers.Notes.push_back({.Start = drops[k],
                                .Length = 0.03f,
                                .FromHz = 900.0f + 150.0f * static_cast<float>(k),
                                .ToHz = 1700.0f + 200.0f * static_cast<float>(k),
                                .Gain = 0.12f,
                                .Attack = 0.002f,
                                .Decay = 0.01f,
                                .Release = 0.008f});
    }
    layers.Noises.push_back(
        {.Length = 0.01f, .Gain = 0.5f, .Decay = 0.004f, .CutoffFromHz = 2500.0f, .Seed = 71});
    layers.Noises.push_back({.Length = 0.28f,
                             .Gain = 0.7f,
                             .Attack = 0.002f,
                             .Decay = 0.07f,
                             .Filter = FilterKind::LowPass,
                             .CutoffFromHz = 5000.0f,
                             .CutoffToHz = 400.0f,
                             .Resonance = 0.9f,
                             .Seed = 72});
    return layers;
}

// The picture is uncovered: bells climbing two octaves of the pentatonic
// scale over a chord that swells and brightens, and a rising shimmer of air.
Layers RevealLayers() {
    Layers layers;
    const std::array<int, 11> climb = {72, 74, 76, 79, 81, 84, 86, 88, 91, 93, 96}; // C5 ... C7
    for (size_t k = 0; k < climb.size(); ++k) {
        layers.Notes.push_back(Bell(0.08f * static_cast<float>(k), Midi(climb[k]),
                                    0.18f + 0.015f * static_cast<float>(k), 0.22f, 0.7f));
    }
    for (int note : {72, 76, 79}) { // C5 E5 G5
        layers.Notes.push_back({.Length = 1.8f,
                                .FromHz = Midi(note),
                                .Shape = Wave::Triangle,
                                .DetuneCents = 12.0f,
                                .Gain = 0.1f,
                                .Attack = 0.6f,
                                .Decay = 1.0f,
                                .Sustain = 1.0f,
                                .Release = 0.6f,
                                .Filter = FilterKind::LowPass,
                                .CutoffFromHz = 600.0f,
                                .CutoffToHz = 5000.0f,
                                .Resonance = 0.8f});
    }
    layers.Noises.push_back({.Length = 0.02f,
                             .Gain = 0.2f,
                             .Decay = 0.008f,
                             .Filter = FilterKind::HighPass,
                             .CutoffFromHz = 7000.0f,
                             .Seed = 81});
    layers.Noises.push_back({.Length = 1.5f,
                             .Gain = 0.15f,
                             .Attack = 0.5f,
                             .Decay = 0.6f,
                             .CutoffFromHz = 800.0f,
                             .CutoffToHz = 9000.0f,
                             .Resonance = 2.0f,
                             .Seed = 82});
    return layers;
}

// The level is complete, built on tone: a brass pick-up of G, C, E into a
// full C major chord (root and fifth below, the chord doubled an octave up),
// warm horns holding it under, a bell arpeggio climbing over it and a soft
// drum under the downbeat; a breath of cymbal only, so the chord carries it.
Layers LevelCompleteLayers() {
    Layers layers;
    const std::array<int, 3> pickup = {67, 72, 76}; // G4 C5 E5
    for (size_t k = 0; k < pickup.size(); ++k) {
        layers.Notes.push_back(Brass(0.15f * static_cast<float>(k), Midi(pickup[k]), 0.16f, 0.6f));
        layers.Notes.push_back(
            Brass(0.15f * static_cast<float>(k), Midi(pickup[k] - 12), 0.16f, 0.3f));
    }
    constexpr float Chord = 0.45f;
    for (int note : {48, 55, 60, 64, 67, 72, 76, 79}) { // C3 G3 C4 E4 G4 C5 E5 G5
        layers.Notes.push_back(Brass(Chord, Midi(note), 1.4f, note < 60 ? 0.14f : 0.1f));
    }
    for (int note : {60, 64, 67}) { // horns: round triangles swelling under the chord
        layers.Notes.push_back({.Start = Chord,
                                .Length = 1.45f,
                                .FromHz = Midi(note),
                                .Shape = Wave::Triangle,
                                .DetuneCents = 5.0f,
                                .VibratoHz = 5.0f,
                                .VibratoCents = 6.0f,
                                .Gain = 0.16f,
                                .Attack = 0.12f,
                                .Decay = 0.6f,
                                .Sustain = 0.8f,
                                .Release = 0.45f});
    }
    const std::array<int, 4> arpeggio = {79, 84, 88, 91}; // G5 C6 E6 G6
    for (size_t k = 0; k < arpeggio.size(); ++k) {
        layers.Notes.push_back(
            Bell(Chord + 0.09f * static_cast<float>(k), Midi(arpeggio[k]), 0.09f, 0.35f, 1.0f));
    }
    layers.Notes.push_back({.Start = Chord,
                            .Length = 0.5f,
                            .FromHz = 110.0f,
                            .ToHz = 82.0f,
                            .Gain = 0.35f,
                            .Attack = 0.002f,
                            .Decay = 0.2f,
                            .Release = 0.1f});
    layers.Noises.push_back({.Start = Chord,
                             .Length = 0.08f,
                             .Gain = 0.18f,
                             .Decay = 0.04f,
                             .Filter = FilterKind::LowPass,
                             .CutoffFromHz = 700.0f,
                             .Seed = 91});
    layers.Noises.push_back({.Start = Chord,
                             .Length = 0.6f,
                             .Gain = 0.012f,
                             .Attack = 0.002f,
                             .Decay = 0.15f,
                             .Filter = FilterKind::BandPass,
                             .CutoffFromHz = 7000.0f,
                             .CutoffToHz = 5000.0f,
                             .Seed = 92});
    return layers;
}

} // namespace

SoundBank SoundBank::Create() {
    SoundBank bank;
    bank.Flip = Effect("flip", 0.18f, FlipLayers());
    bank.Wrong = Effect("wrong", 0.3f, WrongLayers());
    bank.Collected = Effect("collected", 0.6f, CollectedLayers());
    bank.CoinCollect = Effect("coin", 0.15f, CoinLayers());
    bank.Merge = Effect("merge", 0.3f, MergeLayers());
    bank.Click = Effect("click", 0.05f, ClickLayers());
    bank.Splat = Effect("splat", 0.35f, SplatLayers());
    bank.Reveal = Effect("reveal", 1.9f, RevealLayers());
    bank.LevelComplete = Effect("fanfare", 1.9f, LevelCompleteLayers());
    const MusicLoop music = MakeMusicLoop();
    bank.MusicLeft = music.Left;
    bank.MusicRight = music.Right;
    return bank;
}

std::vector<std::shared_ptr<const AudioClip>> SoundBank::AllClips() const {
    return {Flip,  Wrong,  Collected,     CoinCollect, Merge,
            Click, Splat, Reveal, LevelComplete, MusicLeft, MusicRight};
}

} // namespace tintrove

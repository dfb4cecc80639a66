// The building blocks the game's sounds are made of: tonal notes (gliding,
// detuned, bell-like or filtered), filtered noise bursts, the loudness measure
// and the level and peak control every clip ends with. Single precision and
// phase accumulators throughout: no sample costs a call to sin.
#pragma once

#include <cstdint>
#include <vector>

namespace tintrove::SoundSynth {

enum class Wave { Sine, Triangle, Saw, Square };
enum class FilterKind { None, LowPass, BandPass, HighPass };

// One note of a tonal layer. Its gain rises over Attack, falls towards
// Sustain with the time constant Decay, holds, and fades out over the last
// Release seconds of Length.
struct Note {
    float Start = 0.0f;  // seconds into the clip
    float Length = 0.1f; // seconds
    float FromHz = 440.0f;
    float ToHz = 0.0f; // an exponential glide to here; 0 for none
    Wave Shape = Wave::Sine;
    // A second oscillator this many cents above (and the first as far below):
    // the slow beating of a chorus. 0 for one oscillator.
    float DetuneCents = 0.0f;
    // Sine frequency modulation (a bell or a mallet): the modulator's ratio
    // to the note's pitch and its depth in radians, falling with the envelope.
    float FmRatio = 0.0f;
    float FmIndex = 0.0f;
    float VibratoHz = 0.0f;
    float VibratoCents = 0.0f;
    float Gain = 0.5f;
    float Attack = 0.005f;
    float Decay = 0.1f;
    float Sustain = 0.0f;
    float Release = 0.02f;
    // A filter whose cutoff sweeps exponentially over the note.
    FilterKind Filter = FilterKind::None;
    float CutoffFromHz = 2000.0f;
    float CutoffToHz = 0.0f; // 0 for a fixed cutoff
    float Resonance = 0.7f;  // 0.5 gentle, 4 sharp
};

// A burst of white noise through a swept filter: the transient of a hit, the
// hiss of a swish or the spray of a splat.
struct NoiseBurst {
    float Start = 0.0f;
    float Length = 0.05f;
    float Gain = 0.5f;
    float Attack = 0.001f;
    float Decay = 0.02f;
    FilterKind Filter = FilterKind::BandPass;
    float CutoffFromHz = 3000.0f;
    float CutoffToHz = 0.0f;
    float Resonance = 0.7f;
    uint32_t Seed = 1;
};

// Adds the layer into `out` (samples at `sampleRate`), clipped to its end.
// With `wrap`, what runs past the end comes in again at the start, so a loop
// is seamless.
void AddNote(std::vector<float>& out, int32_t sampleRate, const Note& note, bool wrap = false);
void AddNoise(std::vector<float>& out, int32_t sampleRate, const NoiseBurst& burst);

// The loudness figure of a clip: the RMS of its loudest `window` seconds (in
// steps of a fifth of the window), in dB below full scale, after a gentle
// high-pass that discounts the rumble a phone speaker cannot play. Silence
// reads -120.
float LoudnessDb(const std::vector<float>& samples, int32_t sampleRate, float window);
// Scales `samples` to `loudnessDb` (as LoudnessDb measures it over `window`),
// then bends whatever would still exceed `ceiling` softly under it.
void Master(std::vector<float>& samples, int32_t sampleRate, float window, float loudnessDb,
            float ceiling);
// The same for a stereo pair: one gain for both, measured on their middle,
// so the picture between the two sides stays as it was made.
void MasterStereo(std::vector<float>& left, std::vector<float>& right, int32_t sampleRate,
                  float window, float loudnessDb, float ceiling);

} // namespace tintrove::SoundSynth

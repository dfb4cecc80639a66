// Oscillators read a sine table or shape their phase directly (band-limited
// where the edge is hard); the filter is a state-variable filter whose cutoff
// is recomputed every few samples as it sweeps.
#include "audio/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tintrove::SoundSynth {

namespace {

constexpr int TableSize = 4096;
constexpr float Tau = 2.0f * std::numbers::pi_v<float>;
// Filter coefficients follow a sweep this many samples at a time.
constexpr int ControlInterval = 16;

const std::array<float, TableSize + 1>& SineTable() {
    static const std::array<float, TableSize + 1> table = [] {
        std::array<float, TableSize + 1> values{};
        // The table holds one entry more than a full turn, so entry 4096 repeats the sine at 0.
        // SineTurns can then read index + 1 from the last slot without wrapping.
        for (int i = 0; i <= TableSize; ++i) {
            values[static_cast<size_t>(i)] =
                static_cast<float>(std::sin(2.0 * std::numbers::pi * i / TableSize));
        }
        return values;
    }();
    return table;
}

// The sine of a phase in turns, any value.
float SineTurns(const std::array<float, TableSize + 1>& table, float turns) {
    // Taking off the floor folds negative phases in too: -0.25 turns becomes 0.75, position 3072,
    // where the sine is -1. Frequency modulation relies on this, as it can push the phase below
    // zero or past one.
    const float position = (turns - std::floor(turns)) * static_cast<float>(TableSize);
    // A tiny negative phase can round to exactly 1.0 after the fold, giving position 4096. The cap
    // keeps the index at 4095 with a fraction of 1, so the read of index + 1 stays inside the
    // table.
    const auto index = std::min(static_cast<int>(position), TableSize - 1);
    const float fraction = position - static_cast<float>(index);
    const float a = table[static_cast<size_t>(index)];
    return a + (table[static_cast<size_t>(index) + 1] - a) * fraction;
}

// The correction that takes the step out of a saw or square edge.
float PolyBlep(float t, float dt) {
    // Just after the edge the correction climbs from -1 at t = 0 to 0 at t = dt. Subtracted from a
    // saw, it turns the -1 at phase 0 into 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    // Just before the edge it climbs from 0 to nearly +1, which pulls the saw's top down to 0 as
    // well. Both sides of the wrap therefore meet in the middle, and samples further than one step
    // from the edge are left alone.
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// `phase` in [0, 1), `dt` the phase step per sample.
float Shape(Wave wave, const std::array<float, TableSize + 1>& table, float phase, float dt) {
    switch (wave) {
    case Wave::Sine:
        return SineTurns(table, phase);
    case Wave::Triangle:
        // Runs from -1 at phase 0 to 1 at phase 0.5 and back. It has corners but no jump, so it
        // needs no edge correction.
        return 1.0f - 4.0f * std::fabs(phase - 0.5f);
    case Wave::Saw:
        return 2.0f * phase - 1.0f - PolyBlep(phase, dt);
    case Wave::Square: {
        // The square falls at phase 0.5, so its second edge is corrected with a phase shifted by
        // half a turn, which reaches 0 just there. The rising edge is added and the falling one
        // subtracted because they step in opposite directions.
        const float half = phase + 0.5f >= 1.0f ? phase - 0.5f : phase + 0.5f;
        return (phase < 0.5f ? 1.0f : -1.0f) + PolyBlep(phase, dt) - PolyBlep(half, dt);
    }
    }
    return 0.0f;
}

float Wrap01(float phase) {
    return phase >= 1.0f ? phase - std::floor(phase) : phase;
}

// A state-variable filter in its trapezoidal form, stable through fast sweeps.
class Svf {
public:
    // K is the damping, the inverse of the resonance. The floor of 0.1 avoids a division by zero
    // and limits K to 10.
    Svf(FilterKind kind, float resonance) : Kind(kind), K(1.0f / std::max(resonance, 0.1f)) {}

    // Must run before the first Process: with all coefficients still zero, the low-pass and
    // band-pass outputs would be silent. It leaves Ic1 and Ic2 untouched, so the cutoff can move
    // in mid-note without restarting the filter.
    void SetCutoff(float hz, float sampleRate) {
        // The tangent below grows without bound towards half the sample rate, so the cutoff stops
        // at 0.45 of it, which is 21600 Hz at a rate of 48000.
        const float limited = std::clamp(hz, 10.0f, 0.45f * sampleRate);
        const float g = std::tan(std::numbers::pi_v<float> * limited / sampleRate);
        A1 = 1.0f / (1.0f + g * (g + K));
        A2 = g * A1;
        A3 = g * A2;
    }

    float Process(float v0) {
        const float v3 = v0 - Ic2;
        const float v1 = A1 * Ic1 + A2 * v3;
        const float v2 = Ic2 + A2 * Ic1 + A3 * v3;
        Ic1 = 2.0f * v1 - Ic1;
        Ic2 = 2.0f * v2 - Ic2;
        switch (Kind) {
        case FilterKind::LowPass:
            return v2;
        case FilterKind::BandPass:
            // The band-pass output is not multiplied by K, so its gain at the cutoff equals the
            // resonance: a resonance of 4 makes that frequency about four times as strong.
            return v1;
        case FilterKind::HighPass:
            return v0 - K * v1 - v2;
        case FilterKind::None:
            break;
        }
        return v0;
    }

private:
    FilterKind Kind;
    float K;
    float A1 = 0.0f;
    float A2 = 0.0f;
    float A3 = 0.0f;
    float Ic1 = 0.0f;
    float Ic2 = 0.0f;
};

// The per-sample ratio that takes `from` to `to` over `samples` samples.
float GlideRatio(float from, float to, float samples) {
    // Multiplying by this ratio once per sample gives an exponential glide: 440 to 880 Hz over
    // 1000 samples is 2^(1/1000), about 1.00069. A zero at either end, or no length, yields 1,
    // which holds the starting value.
    return (to > 0.0f && from > 0.0f && samples > 0.0f) ? std::pow(to / from, 1.0f / samples)
                                                        : 1.0f;
}

// Attack, decay towards the sustain level, and the release at the end; one
// multiply per sample for the decay.
class Envelope {
public:
    // A zero attack reaches full level on the first sample, and a zero decay drops to the sustain
    // level on the second. A release longer than the note makes ReleaseFrom negative, so the note
    // starts partly faded: 0.2 s of release on 0.1 s of length begins at 0.5 squared, or 0.25.
    Envelope(float attack, float decay, float sustain, float release, float length, float rate)
        : AttackStep(attack > 0.0f ? 1.0f / (attack * rate) : 1.0f),
          DecayFactor(decay > 0.0f ? std::exp(-1.0f / (decay * rate)) : 0.0f),
          Sustain(std::clamp(sustain, 0.0f, 1.0f)),
          ReleaseFrom((length - std::max(release, 0.0f)) * rate),
          ReleaseStep(release > 0.0f ? 1.0f / (release * rate) : 1.0f) {}

    // Call this once per sample, in order: Rise and Fall advance with each call, while the release
    // is worked out from the index. The decay runs from the first sample, alongside the attack
    // rather than after it. With a decay of 0.1 s at 48000 Hz and a sustain of 0.5, the level
    // after 4800 calls is about 0.5 + 0.5 * 0.37 = 0.68.
    float Next(float sampleIndex) {
        Rise = std::min(1.0f, Rise + AttackStep);
        const float level = Sustain + (1.0f - Sustain) * Fall;
        Fall *= DecayFactor;
        float release = 1.0f;
        if (sampleIndex >= ReleaseFrom) {
            release = std::max(0.0f, 1.0f - (sampleIndex - ReleaseFrom) * ReleaseStep);
            release *= release;
        }
        return Rise * level * release;
    }

private:
    float AttackStep;
    float DecayFactor;
    float Sustain;
    float ReleaseFrom;
    float ReleaseStep;
    float Rise = 0.0f;
    float Fall = 1.0f;
};

// Where sample i of a layer starting at `first` lands; false when it falls
// outside the clip and the layer does not wrap.
bool Place(size_t first, size_t i, size_t size, bool wrap, size_t& at) {
    at = first + i;
    if (at < size) {
        return true;
    }
    if (!wrap || size == 0) {
        return false;
    }
    // With a clip of 1000 samples, a layer starting at 900 puts its sample 150 at 1050, which
    // comes round to 50. A note longer than the clip goes round again and adds onto itself.
    at %= size;
    return true;
}

} // namespace

// Mixes into samples that are already there and does not resize `out`, so the caller must give the
// clip its full length first. Levels are not limited here; that is left to the mastering step,
// once the layers are in.
void AddNote(std::vector<float>& out, int32_t sampleRate, const Note& note, bool wrap) {
    const auto& table = SineTable();
    const auto rate = static_cast<float>(sampleRate);
    const auto first = static_cast<size_t>(std::max(0.0f, note.Start) * rate);
    const float lengthSamples = std::max(0.0f, note.Length) * rate;
    const auto count = static_cast<size_t>(lengthSamples);
    const bool detuned = note.DetuneCents != 0.0f;
    // Cents become a frequency ratio, 1200 to the octave. One oscillator is divided by it and the
    // other multiplied, so the pair lies twice DetuneCents apart around the note's pitch.
    const float spread = std::exp2(note.DetuneCents / 1200.0f);
    float step = note.FromHz / rate;
    const float glide = GlideRatio(note.FromHz, note.ToHz, lengthSamples);
    const float vibratoDepth = std::exp2(note.VibratoCents / 1200.0f) - 1.0f;
    const float vibratoStep = note.VibratoHz / rate;
    Envelope envelope(note.Attack, note.Decay, note.Sustain, note.Release, note.Length, rate);
    Svf filter(note.Filter, note.Resonance);
    float cutoff = note.CutoffFromHz;
    const float sweep = GlideRatio(note.CutoffFromHz, note.CutoffToHz, lengthSamples);
    float phaseA = 0.0f;
    float phaseB = 0.37f; // the detuned twin starts elsewhere, so the pair never cancels
    float modPhase = 0.0f;
    float vibratoPhase = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        size_t at = 0;
        if (!Place(first, i, out.size(), wrap, at)) {
            break;
        }
        const float level = envelope.Next(static_cast<float>(i));
        // Vibrato bends only this copy of the step. Applied to `step` itself, it would build up in
        // the glide from sample to sample.
        float dt = step;
        if (vibratoDepth != 0.0f) {
            dt *= 1.0f + vibratoDepth * SineTurns(table, vibratoPhase);
            vibratoPhase = Wrap01(vibratoPhase + vibratoStep);
        }
        float value = 0.0f;
        // Frequency modulation takes precedence: when FmIndex is above zero, the note's Shape and
        // DetuneCents have no effect.
        if (note.FmIndex > 0.0f) {
            // The depth is in radians and phases are in turns, hence the division: an index of 2
            // at full level swings the phase by about 0.32 turns.
            const float modulation = note.FmIndex * level * SineTurns(table, modPhase) / Tau;
            value = SineTurns(table, phaseA + modulation);
            modPhase = Wrap01(modPhase + dt * note.FmRatio);
            phaseA = Wrap01(phaseA + dt);
        } else if (detuned) {
            const float dtA = dt / spread;
            const float dtB = dt * spread;
            value = 0.5f *
                    (Shape(note.Shape, table, phaseA, dtA) + Shape(note.Shape, table, phaseB, dtB));
            phaseA = Wrap01(phaseA + dtA);
            phaseB = Wrap01(phaseB + dtB);
        } else {
            value = Shape(note.Shape, table, phaseA, dt);
            phaseA = Wrap01(phaseA + dt);
        }
        if (note.Filter != FilterKind::None) {
            // The coefficients cost a tangent, so they are refreshed every 16 samples, starting
            // with sample 0 so that the filter is set before its first use. The cutoff itself
            // still moves every sample, which keeps the sweep's length right.
            if (i % ControlInterval == 0) {
                filter.SetCutoff(cutoff, rate);
            }
            cutoff *= sweep;
            value = filter.Process(value);
        }
        step *= glide;
        out[at] += note.Gain * level * value;
    }
}

void AddNoise(std::vector<float>& out, int32_t sampleRate, const NoiseBurst& burst) {
    const auto rate = static_cast<float>(sampleRate);
    const auto first = static_cast<size_t>(std::max(0.0f, burst.Start) * rate);
    const float lengthSamples = std::max(0.0f, burst.Length) * rate;
    const auto count = static_cast<size_t>(lengthSamples);
    // The sustain is zero, so a burst only decays. The release is 10 ms, or half the burst if that
    // is shorter, and brings the end to silence without a click.
    Envelope envelope(burst.Attack, burst.Decay, 0.0f, std::min(0.01f, burst.Length * 0.5f),
                      burst.Length, rate);
    Svf filter(burst.Filter, burst.Resonance);
    float cutoff = burst.CutoffFromHz;
    const float sweep = GlideRatio(burst.CutoffFromHz, burst.CutoffToHz, lengthSamples);
    // Xorshift stays at zero forever once its state is zero, so a zero seed is replaced by 1. The
    // same seed gives the same noise each time.
    uint32_t state = burst.Seed != 0 ? burst.Seed : 1;
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        // xorshift32: white noise in [-1, 1).
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        float value = static_cast<float>(static_cast<int32_t>(state)) * (1.0f / 2147483648.0f);
        if (burst.Filter != FilterKind::None) {
            if (i % ControlInterval == 0) {
                filter.SetCutoff(cutoff, rate);
            }
            cutoff *= sweep;
            value = filter.Process(value);
        }
        out[first + i] += burst.Gain * envelope.Next(static_cast<float>(i)) * value;
    }
}

float LoudnessDb(const std::vector<float>& samples, int32_t sampleRate, float window) {
    if (samples.empty() || sampleRate <= 0) {
        return -120.0f;
    }
    // A first-order high-pass at 100 Hz, then running sums of the squares.
    const float rc = 1.0f / (Tau * 100.0f);
    const float alpha = rc / (rc + 1.0f / static_cast<float>(sampleRate));
    // sums[i] holds the energy of the first i filtered samples, so a window's energy is one
    // subtraction, whatever its width. Doubles keep small differences accurate late in a long
    // clip.
    std::vector<double> sums(samples.size() + 1, 0.0);
    float previousIn = 0.0f;
    float previousOut = 0.0f;
    for (size_t i = 0; i < samples.size(); ++i) {
        const float out = alpha * (previousOut + samples[i] - previousIn);
        previousIn = samples[i];
        previousOut = out;
        sums[i + 1] = sums[i] + static_cast<double>(out) * out;
    }
    // A clip shorter than the window is measured whole. The early return for empty input keeps the
    // clamp's upper bound at 1 or more.
    const size_t width = std::clamp<size_t>(
        static_cast<size_t>(window * static_cast<float>(sampleRate)), 1, samples.size());
    // Very short windows would give a hop of zero, and the loop below would not advance.
    const size_t hop = std::max<size_t>(1, width / 5);
    double loudest = 0.0;
    for (size_t start = 0; start + width <= samples.size(); start += hop) {
        loudest =
            std::max(loudest, (sums[start + width] - sums[start]) / static_cast<double>(width));
    }
    // These are mean squares, not amplitudes, so the factor is 10 rather than 20: a mean square of
    // 0.25 reads about -6 dB.
    return loudest > 1e-12 ? static_cast<float>(10.0 * std::log10(loudest)) : -120.0f;
}

namespace {

// Samples up to 70% of the ceiling are only scaled; louder ones follow a tanh curve that joins
// with the same slope and approaches the ceiling. With a ceiling of 0.5 the knee is 0.35, so a
// scaled 0.5 becomes 0.35 + 0.15 * tanh(1), about 0.46, with its sign kept.
void ScaleUnder(std::vector<float>& samples, float gain, float ceiling) {
    const float knee = 0.7f * ceiling;
    const float room = ceiling - knee;
    for (float& sample : samples) {
        const float scaled = sample * gain;
        const float size = std::fabs(scaled);
        sample = size <= knee
                     ? scaled
                     : std::copysign(knee + room * std::tanh((size - knee) / room), scaled);
    }
}

} // namespace

void Master(std::vector<float>& samples, int32_t sampleRate, float window, float loudnessDb,
            float ceiling) {
    const float measured = LoudnessDb(samples, sampleRate, window);
    // Silence has no level to scale from: taking -120 as a measurement would give a gain of about
    // 178000 for a target of -15 dB.
    if (measured <= -120.0f) {
        return;
    }
    // The gain is an amplitude ratio, hence 20: from -21 dB to -15 dB is about 2. It is worked out
    // before the peaks are bent, so a clip with many bent peaks ends somewhat below the target.
    ScaleUnder(samples, std::pow(10.0f, (loudnessDb - measured) / 20.0f), ceiling);
}

void MasterStereo(std::vector<float>& left, std::vector<float>& right, int32_t sampleRate,
                  float window, float loudnessDb, float ceiling) {
    // The middle covers only the length both sides share, but each side is scaled over its whole
    // length. Sound that is opposite in the two sides cancels here and does not count towards the
    // loudness.
    std::vector<float> middle(std::min(left.size(), right.size()));
    for (size_t i = 0; i < middle.size(); ++i) {
        middle[i] = 0.5f * (left[i] + right[i]);
    }
    const float measured = LoudnessDb(middle, sampleRate, window);
    if (measured <= -120.0f) {
        return;
    }
    const float gain = std::pow(10.0f, (loudnessDb - measured) / 20.0f);
    ScaleUnder(left, gain, ceiling);
    ScaleUnder(right, gain, ceiling);
}

} // namespace tintrove::SoundSynth

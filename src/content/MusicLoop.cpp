// The score and its voices. Twenty-four bars at 90 beats a minute (64 s) in
// three sections of eight bars; each bar is one synthesis step. A note that
// recurs with the same pitch and length is synthesised once and mixed in
// again, and whatever rings past the end comes in at the start, so the loop
// has no seam.
#include "content/MusicLoop.h"

#include "content/SoundBank.h"
#include "content/SoundSynth.h"

#include <array>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace tintrove {

namespace {

using SoundSynth::FilterKind;
using SoundSynth::Note;
using SoundSynth::Wave;

// Half the effects' rate: plenty for soft voices, at half the work and memory.
constexpr int32_t MusicRate = 22050;
constexpr float Beat = 60.0f / 90.0f;
constexpr int BeatsPerBar = 4;
constexpr int Bars = 24;
constexpr float BarLength = Beat * BeatsPerBar;

// A chord as its pad voicing around middle C (MIDI numbers) and its bass root.
struct Chord {
    std::array<int, 3> Pad;
    int Root;
};
constexpr Chord C{{60, 64, 67}, 36};
constexpr Chord G{{59, 62, 67}, 43};
constexpr Chord Am{{57, 60, 64}, 45};
constexpr Chord F{{57, 60, 65}, 41};
constexpr Chord Dm{{57, 62, 65}, 38};
constexpr Chord Em{{59, 64, 67}, 40};

constexpr std::array<Chord, Bars> Progression = {
    C,  G,  Am, F, C,  G, F,  G, // theme
    Am, F,  C,  G, Am, F, Dm, G, // the answer, from the relative minor
    C,  Em, F,  C, F,  G, Am, G, // theme again, turning back to the top
};

struct MelodyNote {
    float Beat;   // within the bar
    float Length; // beats
    int Pitch;    // MIDI
};

// One bar of the melody per bar of the progression; an empty bar rests.
const std::array<std::vector<MelodyNote>, Bars>& Melody() {
    static const std::array<std::vector<MelodyNote>, Bars> melody = {{
        {{0, 1.5f, 79}, {1.5f, 0.5f, 76}, {2, 1, 79}, {3, 1, 81}},
        {{0, 2, 79}, {2, 1, 74}, {3, 1, 71}},
        {{0, 1.5f, 72}, {1.5f, 0.5f, 76}, {2, 1.5f, 81}, {3.5f, 0.5f, 79}},
        {{0, 1, 77}, {1, 1, 76}, {2, 2, 72}},
        {{0, 1, 76}, {1, 1, 79}, {2, 1.5f, 84}, {3.5f, 0.5f, 83}},
        {{0, 1.5f, 86}, {1.5f, 0.5f, 83}, {2, 2, 79}},
        {{0, 1, 81}, {1, 1, 79}, {2, 1, 77}, {3, 1, 76}},
        {{0, 3, 74}},
        {{0, 1, 69}, {1, 1, 72}, {2, 2, 76}},
        {{0, 1.5f, 77}, {1.5f, 0.5f, 76}, {2, 2, 72}},
        {{0, 1, 67}, {1, 1, 72}, {2, 1, 76}, {3, 1, 79}},
        {{0, 4, 74}},
        {{0, 1, 76}, {1, 1, 81}, {2, 1, 79}, {3, 1, 76}},
        {{0, 1, 77}, {1, 1, 81}, {2, 2, 84}},
        {{0, 1.5f, 86}, {1.5f, 0.5f, 84}, {2, 2, 81}},
        {{0, 1, 83}, {1, 1, 79}, {2, 2, 74}},
        {{0, 1.5f, 79}, {1.5f, 0.5f, 76}, {2, 1, 79}, {3, 1, 84}},
        {{0, 2, 83}, {2, 1, 79}, {3, 1, 76}},
        {{0, 1.5f, 81}, {1.5f, 0.5f, 79}, {2, 1, 77}, {3, 1, 81}},
        {{0, 3, 79}},
        {{0, 1, 77}, {1, 1, 81}, {2, 1, 84}, {3, 1, 81}},
        {{0, 1, 83}, {1, 1, 86}, {2, 1, 83}, {3, 1, 79}},
        {{0, 1.5f, 81}, {1.5f, 0.5f, 76}, {2, 2, 72}},
        {{0, 2, 74}},
    }};
    return melody;
}

float Hz(int midi) {
    return 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f);
}

// The voices: each turns a pitch and a length into a note starting at 0.
Note PadNote(int pitch, float length) {
    return {.Length = length,
            .FromHz = Hz(pitch),
            .Shape = Wave::Saw,
            .DetuneCents = 7.0f,
            .Gain = 0.08f,
            .Attack = 0.6f,
            .Decay = 1.0f,
            .Sustain = 1.0f,
            .Release = 0.9f,
            .Filter = FilterKind::LowPass,
            .CutoffFromHz = 1500.0f,
            .CutoffToHz = 900.0f,
            .Resonance = 0.6f};
}

Note BassNote(int pitch, float length) {
    return {.Length = length,
            .FromHz = Hz(pitch),
            .Shape = Wave::Saw,
            .Gain = 0.28f,
            .Attack = 0.01f,
            .Decay = 0.5f,
            .Sustain = 0.45f,
            .Release = 0.12f,
            .Filter = FilterKind::LowPass,
            .CutoffFromHz = 700.0f,
            .CutoffToHz = 350.0f,
            .Resonance = 0.9f};
}

Note MelodyVoice(int pitch, float length) {
    return {.Length = length,
            .FromHz = Hz(pitch),
            .FmRatio = 1.0f,
            .FmIndex = 1.3f,
            .VibratoHz = 4.5f,
            .VibratoCents = 6.0f,
            .Gain = 0.24f,
            .Attack = 0.012f,
            .Decay = 0.45f,
            .Sustain = 0.25f,
            .Release = 0.25f};
}

enum class Voice { Pad, Bass, Melody, Shaker };

class MusicSynthesis {
public:
    bool Step(std::vector<float>& out) {
        if (NextBar < Bars) {
            AddBar(out, NextBar);
            ++NextBar;
        }
        if (NextBar < Bars) {
            return false;
        }
        SoundSynth::Master(out, MusicRate, SoundBank::MusicWindow, SoundBank::MusicLoudnessDb,
                           SoundBank::Ceiling);
        return true;
    }

private:
    void AddBar(std::vector<float>& out, int bar) {
        const float start = BarLength * static_cast<float>(bar);
        const Chord& chord = Progression[static_cast<size_t>(bar)];
        // The pad holds the chord and rings on into the next.
        for (int pitch : chord.Pad) {
            Mix(out, Voice::Pad, pitch, BarLength + 0.9f, start);
        }
        // The bass: root on the first beat, its octave off the second, the
        // fifth on the third.
        Mix(out, Voice::Bass, chord.Root, Beat * 1.5f, start);
        Mix(out, Voice::Bass, chord.Root + 12, Beat * 0.5f, start + Beat * 1.5f);
        Mix(out, Voice::Bass, chord.Root + 7, Beat * 2.0f, start + Beat * 2.0f);
        for (const MelodyNote& note : Melody()[static_cast<size_t>(bar)]) {
            Mix(out, Voice::Melody, note.Pitch, Beat * note.Length + 0.3f,
                start + Beat * note.Beat);
        }
        // From the answer on, a shaker on the off-beats, lighter on the beat.
        if (bar >= 8) {
            for (int eighth = 0; eighth < 2 * BeatsPerBar; ++eighth) {
                Mix(out, Voice::Shaker, eighth % 2, 0.06f,
                    start + Beat * 0.5f * static_cast<float>(eighth));
            }
        }
    }

    // Adds one note of a voice at `start`, wrapping past the end.
    void Mix(std::vector<float>& out, Voice voice, int pitch, float length, float start) {
        const std::vector<float>& note = Rendered(voice, pitch, length);
        const auto first = static_cast<size_t>(start * static_cast<float>(MusicRate));
        for (size_t i = 0; i < note.size(); ++i) {
            out[(first + i) % out.size()] += note[i];
        }
    }

    const std::vector<float>& Rendered(Voice voice, int pitch, float length) {
        const auto key = std::make_tuple(voice, pitch, length);
        if (const auto found = Cache.find(key); found != Cache.end()) {
            return found->second;
        }
        std::vector<float>& samples = Cache[key];
        samples.assign(static_cast<size_t>(length * static_cast<float>(MusicRate)), 0.0f);
        switch (voice) {
        case Voice::Pad:
            SoundSynth::AddNote(samples, MusicRate, PadNote(pitch, length));
            break;
        case Voice::Bass:
            SoundSynth::AddNote(samples, MusicRate, BassNote(pitch, length));
            break;
        case Voice::Melody:
            SoundSynth::AddNote(samples, MusicRate, MelodyVoice(pitch, length));
            break;
        case Voice::Shaker:
            // `pitch` 1 is the off-beat's accent.
            SoundSynth::AddNoise(samples, MusicRate,
                                 {.Length = length,
                                  .Gain = pitch == 1 ? 0.05f : 0.03f,
                                  .Attack = 0.004f,
                                  .Decay = 0.02f,
                                  .Filter = FilterKind::HighPass,
                                  .CutoffFromHz = 5000.0f,
                                  .Seed = 101u + static_cast<uint32_t>(pitch)});
            break;
        }
        return samples;
    }

    int NextBar = 0;
    std::map<std::tuple<Voice, int, float>, std::vector<float>> Cache;
};

} // namespace

std::shared_ptr<const AudioClip> MakeMusicLoop() {
    const auto count = static_cast<size_t>(BarLength * Bars * static_cast<float>(MusicRate));
    auto synthesis = std::make_shared<MusicSynthesis>();
    return std::make_shared<AudioClip>(
        "music", MusicRate, count,
        [synthesis](std::vector<float>& samples) { return synthesis->Step(samples); });
}

} // namespace tintrove

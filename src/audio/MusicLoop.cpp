// The score and its voices. Twenty-four bars at 90 beats a minute (64 s) in
// three sections of eight bars that build: the theme on pad, bass and
// mallet; the answer adds a shaker and a plucked arpeggio; the return adds a
// bell counter-melody and a busier bass, each section louder than the last.
// Every voice has its place between the speakers, and the pad is voiced a
// little differently on each side, so the loop is wide, not mono. Each bar is
// one synthesis step of whichever side is asked first. A note that recurs with
// the same pitch and length is synthesised once and mixed in again, and
// whatever rings past the end comes in at the start, so the loop has no seam.
#include "audio/MusicLoop.h"

#include "audio/SoundBank.h"
#include "audio/SoundSynth.h"

#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <numbers>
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

Note PluckNote(int pitch, float length) {
    return {.Length = length,
            .FromHz = Hz(pitch),
            .Shape = Wave::Triangle,
            .FmRatio = 2.0f,
            .FmIndex = 0.6f,
            .Gain = 0.12f,
            .Attack = 0.004f,
            .Decay = 0.18f,
            .Sustain = 0.0f,
            .Release = 0.08f,
            .Filter = FilterKind::LowPass,
            .CutoffFromHz = 3200.0f,
            .CutoffToHz = 1200.0f,
            .Resonance = 0.7f};
}

Note BellNote(int pitch, float length) {
    return {.Length = length,
            .FromHz = Hz(pitch),
            .FmRatio = 3.5f,
            .FmIndex = 1.1f,
            .Gain = 0.09f,
            .Attack = 0.003f,
            .Decay = 0.9f,
            .Sustain = 0.0f,
            .Release = 0.4f};
}

enum class Voice { Pad, PadWide, Bass, Melody, Shaker, Pluck, Bell };

// Where a voice stands, -1 left to 1 right, as equal-power gains.
struct Place {
    float Left;
    float Right;
};
Place Panned(float pan) {
    const float a = (pan + 1.0f) * std::numbers::pi_v<float> * 0.25f;
    return {std::cos(a), std::sin(a)};
}

// How loud each section plays: the loop rises to its return and falls back.
constexpr std::array<float, 3> SectionLevel = {0.62f, 0.8f, 1.0f};

class MusicSynthesis {
public:
    MusicSynthesis()
        : Left(static_cast<size_t>(BarLength * Bars * static_cast<float>(MusicRate)), 0.0f),
          Right(Left.size(), 0.0f) {}

    size_t GetSampleCount() const { return Left.size(); }

    // One bar more, for whichever side asks; once the score is done the side
    // takes its samples. Both sides' clips may ask from different threads.
    bool Step(std::vector<float>& out, bool right) {
        const std::lock_guard<std::mutex> hold(Lock);
        if (NextBar < Bars) {
            AddBar(NextBar);
            ++NextBar;
            if (NextBar == Bars) {
                SoundSynth::MasterStereo(Left, Right, MusicRate, SoundBank::MusicWindow,
                                         SoundBank::MusicLoudnessDb, SoundBank::MusicCeiling);
            }
            return false;
        }
        out = right ? Right : Left;
        return true;
    }

private:
    void AddBar(int bar) {
        const float start = BarLength * static_cast<float>(bar);
        const int section = bar / 8;
        const float level = SectionLevel[static_cast<size_t>(section)];
        const Chord& chord = Progression[static_cast<size_t>(bar)];
        // The pad holds the chord and rings on into the next: its low note
        // leans left, its top note right, each side voiced with its own
        // detune so the two never sound as one.
        const std::array<float, 3> padPans = {-0.7f, 0.0f, 0.7f};
        for (size_t i = 0; i < chord.Pad.size(); ++i) {
            const Place place = Panned(padPans[i]);
            Mix(Voice::Pad, chord.Pad[i], BarLength + 0.9f, start, {place.Left * level, 0.0f});
            Mix(Voice::PadWide, chord.Pad[i], BarLength + 0.9f, start,
                {0.0f, place.Right * level});
        }
        // The bass in the middle: root on the first beat, its octave off the
        // second, the fifth on the third; in the return a pickup on the fourth.
        const Place middle = Panned(0.0f);
        const Place bass{middle.Left * level * 1.2f, middle.Right * level * 1.2f};
        Mix(Voice::Bass, chord.Root, Beat * 1.5f, start, bass);
        Mix(Voice::Bass, chord.Root + 12, Beat * 0.5f, start + Beat * 1.5f, bass);
        if (section == 2) {
            Mix(Voice::Bass, chord.Root + 7, Beat * 1.0f, start + Beat * 2.0f, bass);
            Mix(Voice::Bass, chord.Root + 12, Beat * 0.5f, start + Beat * 3.0f, bass);
            Mix(Voice::Bass, chord.Root + 10, Beat * 0.5f, start + Beat * 3.5f, bass);
        } else {
            Mix(Voice::Bass, chord.Root + 7, Beat * 2.0f, start + Beat * 2.0f, bass);
        }
        const Place lead = Panned(0.2f);
        for (const MelodyNote& note : Melody()[static_cast<size_t>(bar)]) {
            Mix(Voice::Melody, note.Pitch, Beat * note.Length + 0.3f, start + Beat * note.Beat,
                {lead.Left * level, lead.Right * level});
        }
        // From the answer on, a shaker on the off-beats to the left, lighter
        // on the beat, and a plucked arpeggio of the chord to the right.
        if (section >= 1) {
            const Place shaker = Panned(-0.6f);
            for (int eighth = 0; eighth < 2 * BeatsPerBar; ++eighth) {
                Mix(Voice::Shaker, eighth % 2, 0.06f,
                    start + Beat * 0.5f * static_cast<float>(eighth),
                    {shaker.Left * level, shaker.Right * level});
            }
            const Place pluck = Panned(0.65f);
            const std::array<int, 8> pattern = {chord.Pad[0] + 12, chord.Pad[1] + 12,
                                                chord.Pad[2] + 12, chord.Pad[1] + 12,
                                                chord.Pad[0] + 24, chord.Pad[2] + 12,
                                                chord.Pad[1] + 12, chord.Pad[2] + 12};
            for (int eighth = 0; eighth < 2 * BeatsPerBar; ++eighth) {
                Mix(Voice::Pluck, pattern[static_cast<size_t>(eighth)], Beat * 0.5f + 0.2f,
                    start + Beat * 0.5f * static_cast<float>(eighth),
                    {pluck.Left * level, pluck.Right * level});
            }
        }
        // The return adds a bell answering the melody from the left.
        if (section == 2) {
            const Place bell = Panned(-0.55f);
            Mix(Voice::Bell, chord.Pad[1] + 24, Beat * 2.0f + 0.8f, start + Beat * 1.0f,
                {bell.Left * level, bell.Right * level});
            Mix(Voice::Bell, chord.Pad[2] + 24, Beat * 1.0f + 0.8f, start + Beat * 3.0f,
                {bell.Left * level, bell.Right * level});
        }
    }

    // Adds one note of a voice at `start` to each side at its gain, wrapping
    // past the end.
    void Mix(Voice voice, int pitch, float length, float start, Place place) {
        const std::vector<float>& note = Rendered(voice, pitch, length);
        const auto first = static_cast<size_t>(start * static_cast<float>(MusicRate));
        for (size_t i = 0; i < note.size(); ++i) {
            const size_t at = (first + i) % Left.size();
            Left[at] += note[i] * place.Left;
            Right[at] += note[i] * place.Right;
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
        case Voice::PadWide: {
            Note wide = PadNote(pitch, length);
            wide.DetuneCents = 11.0f;
            wide.CutoffFromHz = 1700.0f;
            SoundSynth::AddNote(samples, MusicRate, wide);
            break;
        }
        case Voice::Bass:
            SoundSynth::AddNote(samples, MusicRate, BassNote(pitch, length));
            break;
        case Voice::Melody:
            SoundSynth::AddNote(samples, MusicRate, MelodyVoice(pitch, length));
            break;
        case Voice::Pluck:
            SoundSynth::AddNote(samples, MusicRate, PluckNote(pitch, length));
            break;
        case Voice::Bell:
            SoundSynth::AddNote(samples, MusicRate, BellNote(pitch, length));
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

    std::mutex Lock;
    std::vector<float> Left;
    std::vector<float> Right;
    int NextBar = 0;
    std::map<std::tuple<Voice, int, float>, std::vector<float>> Cache;
};

} // namespace

MusicLoop MakeMusicLoop() {
    auto synthesis = std::make_shared<MusicSynthesis>();
    const size_t count = synthesis->GetSampleCount();
    const auto side = [&](const char* name, bool right) {
        return std::make_shared<AudioClip>(
            name, MusicRate, count,
            [synthesis, right](std::vector<float>& samples) {
                return synthesis->Step(samples, right);
            });
    };
    return {side("music-left", false), side("music-right", true)};
}

} // namespace tintrove

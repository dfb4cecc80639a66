// The game's sound as a device records it: OpenAL Soft's wave back end writes
// what `tintrove --listen` plays through a one-move level to its win, and the
// recording holds the flip, the collection and the fanfare where the run says
// it played them, placed where they came from and never clipped; a minute of
// play is mixed as loud as phone games are (integrated loudness by EBU R128),
// its music wide in stereo and stepping back under the fanfare.
#include "../../cli/CliTest.h"
#include "audio/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace tintrove {
namespace {

struct Recording {
    int32_t SampleRate = 0;
    std::vector<float> Left;
    std::vector<float> Right;
};

uint32_t LittleEndian(const std::string& bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    }
    return value;
}

// A stereo WAV of 16-bit integers or 32-bit floats, plain or extensible.
std::optional<Recording> ReadStereoWav(const std::string& bytes) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        return std::nullopt;
    }
    Recording recording;
    uint32_t format = 0;
    uint32_t bits = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const size_t size = LittleEndian(bytes, at + 4, 4);
        const size_t body = at + 8;
        if (id == "fmt " && size >= 16 && body + size <= bytes.size()) {
            format = LittleEndian(bytes, body, 2);
            if (LittleEndian(bytes, body + 2, 2) != 2) {
                return std::nullopt;
            }
            recording.SampleRate = static_cast<int32_t>(LittleEndian(bytes, body + 4, 4));
            bits = LittleEndian(bytes, body + 14, 2);
            if (format == 0xFFFE && size >= 26) {
                format = LittleEndian(bytes, body + 24, 2);
            }
        } else if (id == "data") {
            const size_t frameBytes = bits / 8 * 2;
            if (frameBytes == 0 || (!(format == 1 && bits == 16) && !(format == 3 && bits == 32))) {
                return std::nullopt;
            }
            const size_t available = std::min(size, bytes.size() - body);
            for (size_t frame = 0; frame + frameBytes <= available; frame += frameBytes) {
                for (int channel = 0; channel < 2; ++channel) {
                    const size_t sample = body + frame + static_cast<size_t>(channel) * bits / 8;
                    float value = 0.0f;
                    if (format == 1) {
                        value = static_cast<float>(
                                    static_cast<int16_t>(LittleEndian(bytes, sample, 2))) /
                                32768.0f;
                    } else {
                        const uint32_t raw = LittleEndian(bytes, sample, 4);
                        std::memcpy(&value, &raw, sizeof value);
                    }
                    (channel == 0 ? recording.Left : recording.Right).push_back(value);
                }
            }
            return recording;
        }
        at = body + size + (size % 2);
    }
    return std::nullopt;
}

// One line of the run's log: "SECONDS WHAT..." with, for a sound, its clip,
// pan and pitch.
struct Logged {
    double Time = 0.0;
    std::string What;
    std::string Clip;
    float Pan = 0.0f;
    float Pitch = 1.0f;
};

std::vector<Logged> ReadLog(const std::string& text) {
    std::vector<Logged> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        Logged logged;
        words >> logged.Time >> logged.What;
        if (logged.What == "sound") {
            std::string panWord;
            std::string pitchWord;
            words >> logged.Clip >> panWord >> logged.Pan >> pitchWord >> logged.Pitch;
        } else if (logged.What == "action") {
            words >> logged.Clip;
        }
        lines.push_back(logged);
    }
    return lines;
}

const Logged* Find(const std::vector<Logged>& log, const std::string& what,
                   const std::string& clip = "") {
    for (const Logged& line : log) {
        if (line.What == what && (clip.empty() || line.Clip == clip)) {
            return &line;
        }
    }
    return nullptr;
}

// Where a clip, played at `pitch`, best matches the recording's mid channel
// within `reach` seconds of `time`: the offset (seconds) and the normalised
// correlation (1 for the clip alone, whatever its level). The clip's first
// `span` seconds are enough to tell it from the rest.
struct Match {
    double Offset = 0.0;
    double Correlation = 0.0;
};

Match FindClip(const Recording& recording, const AudioClip& clip, float pitch, double time,
               double reach, double span) {
    const std::vector<float>& samples = clip.GetSamples();
    const double step = pitch * clip.GetSampleRate() / recording.SampleRate;
    std::vector<float> played;
    for (double at = 0.0; at + 1.0 < static_cast<double>(samples.size()) &&
                          played.size() < static_cast<size_t>(span * recording.SampleRate);
         at += step) {
        const auto index = static_cast<size_t>(at);
        const auto fraction = static_cast<float>(at - static_cast<double>(index));
        played.push_back(samples[index] + (samples[index + 1] - samples[index]) * fraction);
    }
    double clipEnergy = 0.0;
    for (float value : played) {
        clipEnergy += static_cast<double>(value) * value;
    }
    Match best;
    const auto rate = static_cast<double>(recording.SampleRate);
    const auto from = static_cast<int64_t>((time - reach) * rate);
    const auto to = static_cast<int64_t>((time + reach) * rate);
    for (int64_t start = std::max<int64_t>(from, 0); start <= to; ++start) {
        if (static_cast<size_t>(start) + played.size() > recording.Left.size()) {
            break;
        }
        double dot = 0.0;
        double energy = 0.0;
        for (size_t i = 0; i < played.size(); ++i) {
            const auto at = static_cast<size_t>(start) + i;
            const double mid = static_cast<double>(recording.Left[at]) + recording.Right[at];
            dot += mid * played[i];
            energy += mid * mid;
        }
        const double correlation =
            energy > 0.0 && clipEnergy > 0.0 ? dot / std::sqrt(energy * clipEnergy) : 0.0;
        if (correlation > best.Correlation) {
            best = {static_cast<double>(start) / rate - time, correlation};
        }
    }
    return best;
}

double ChannelEnergy(const std::vector<float>& channel, double from, double seconds, int32_t rate) {
    const auto first = static_cast<size_t>(std::max(0.0, from) * rate);
    const size_t last = std::min(channel.size(), first + static_cast<size_t>(seconds * rate));
    double energy = 0.0;
    for (size_t i = first; i < last; ++i) {
        energy += static_cast<double>(channel[i]) * channel[i];
    }
    return energy;
}

// K-weighting of ITU-R BS.1770: a high shelf of about +4 dB above 1.7 kHz
// (the head's effect) and a high-pass at 38 Hz, as biquads designed for the
// recording's rate from the standard's analogue prototypes.
std::vector<double> KWeighted(const std::vector<float>& channel, int32_t rate) {
    struct Biquad {
        double B0, B1, B2, A1, A2;
    };
    const double fs = rate;
    double k = std::tan(M_PI * 1681.974450955533 / fs);
    const double q1 = 0.7071752369554196;
    const double vh = std::pow(10.0, 3.999843853973347 / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1.0 + k / q1 + k * k;
    const Biquad shelf{(vh + vb * k / q1 + k * k) / a0, 2.0 * (k * k - vh) / a0,
                       (vh - vb * k / q1 + k * k) / a0, 2.0 * (k * k - 1.0) / a0,
                       (1.0 - k / q1 + k * k) / a0};
    k = std::tan(M_PI * 38.13547087602444 / fs);
    const double q2 = 0.5003270373238773;
    a0 = 1.0 + k / q2 + k * k;
    const Biquad highPass{1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q2 + k * k) / a0};
    std::vector<double> out(channel.begin(), channel.end());
    for (const Biquad& f : {shelf, highPass}) {
        double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
        for (double& value : out) {
            const double y = f.B0 * value + f.B1 * x1 + f.B2 * x2 - f.A1 * y1 - f.A2 * y2;
            x2 = x1;
            x1 = value;
            y2 = y1;
            y1 = y;
            value = y;
        }
    }
    return out;
}

// Integrated loudness (LUFS) of a stereo recording, as EBU R128 measures it:
// K-weighted mean squares over 400 ms blocks every 100 ms, the blocks under
// -70 LUFS left out, then those more than 10 LU under the rest's loudness.
double IntegratedLoudness(const Recording& recording) {
    const std::vector<double> left = KWeighted(recording.Left, recording.SampleRate);
    const std::vector<double> right = KWeighted(recording.Right, recording.SampleRate);
    std::vector<double> sums(left.size() + 1, 0.0);
    for (size_t i = 0; i < left.size(); ++i) {
        sums[i + 1] = sums[i] + left[i] * left[i] + right[i] * right[i];
    }
    const auto block = static_cast<size_t>(0.4 * recording.SampleRate);
    const auto step = static_cast<size_t>(0.1 * recording.SampleRate);
    const auto loudness = [](double meanSquare) {
        return meanSquare > 0.0 ? -0.691 + 10.0 * std::log10(meanSquare) : -200.0;
    };
    std::vector<double> blocks;
    for (size_t at = 0; at + block <= left.size(); at += step) {
        blocks.push_back((sums[at + block] - sums[at]) / static_cast<double>(block));
    }
    const auto gatedMean = [&](double gate) {
        double total = 0.0;
        size_t count = 0;
        for (double z : blocks) {
            if (loudness(z) > gate) {
                total += z;
                ++count;
            }
        }
        return count > 0 ? total / static_cast<double>(count) : 0.0;
    };
    return loudness(gatedMean(loudness(gatedMean(-70.0)) - 10.0));
}

// The energy of the side (left minus right) and of the middle over a stretch:
// what is placed in the centre leaves the side untouched.
std::pair<double, double> SideAndMiddle(const Recording& recording, double from, double seconds) {
    const auto first = static_cast<size_t>(std::max(0.0, from) * recording.SampleRate);
    const size_t last = std::min(recording.Left.size(),
                                 first + static_cast<size_t>(seconds * recording.SampleRate));
    double side = 0.0;
    double middle = 0.0;
    for (size_t i = first; i < last; ++i) {
        const double s = recording.Left[i] - recording.Right[i];
        const double m = recording.Left[i] + recording.Right[i];
        side += s * s;
        middle += m * m;
    }
    return {side, middle};
}

using ListenCommandTest = CliTest;

TEST_F(ListenCommandTest, ARecordedWinHoldsItsSoundsAtTheirTimesUnclipped) {
    // Two red rings side by side; moving the left onto the right wins.
    WriteFile(Dir / "one-move.txt", "2 1 4278190335 4278190335 4278190335 4278190335 1 0\n");
    const fs::path wav = Dir / "recording.wav";
    // The limiter off, so that a sum that would clip shows as one.
    WriteFile(Dir / "alsoft.conf", "[general]\ndrivers = wave\noutput-limiter = false\n"
                                   "[wave]\nfile = " +
                                       wav.string() + "\n");
    setenv("ALSOFT_CONF", (Dir / "alsoft.conf").c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    const RunResult result = Run(
        {"--listen", "{dir}/one-move.txt", "--seed", "7", "--tail", "2.5", "wait:0.5", "0,0:R"});
    unsetenv("ALSOFT_CONF");
    unsetenv("ALSOFT_DRIVERS");
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const std::vector<Logged> log = ReadLog(result.Out);

    // The run's own account: the flip as the move is made, the collection
    // when the stack has landed, the fanfare with the level-complete screen.
    const Logged* move = Find(log, "action", "0,0:R");
    const Logged* flip = Find(log, "sound", "flip");
    const Logged* collected = Find(log, "sound", "collected");
    const Logged* complete = Find(log, "level-complete");
    const Logged* fanfare = Find(log, "sound", "fanfare");
    ASSERT_TRUE(move && flip && collected && complete && fanfare) << result.Out;
    EXPECT_NEAR(flip->Time, move->Time, 0.15) << result.Out;
    EXPECT_GT(collected->Time, flip->Time + 0.1) << result.Out;
    EXPECT_NEAR(fanfare->Time, complete->Time, 0.02) << result.Out;
    EXPECT_GT(fanfare->Time, collected->Time + 3.0) << result.Out;
    EXPECT_NE(Find(log, "sound", "splat"), nullptr) << result.Out;
    EXPECT_NE(Find(log, "sound", "reveal"), nullptr) << result.Out;
    // The left column's ring flips from the left.
    EXPECT_LT(flip->Pan, -0.3f);

    const std::optional<Recording> recording = ReadStereoWav(ReadFile(wav));
    ASSERT_TRUE(recording.has_value()) << "no readable recording at " << wav;
    ASSERT_GT(recording->SampleRate, 0);
    EXPECT_GT(static_cast<double>(recording->Left.size()) / recording->SampleRate,
              fanfare->Time + 1.5);
    float peak = 0.0f;
    for (const std::vector<float>* channel : {&recording->Left, &recording->Right}) {
        for (float value : *channel) {
            ASSERT_TRUE(std::isfinite(value));
            peak = std::max(peak, std::fabs(value));
        }
    }
    EXPECT_LT(peak, 0.99f) << "a clipped sample";

    // Each sound is in the recording within a little of its logged time (the
    // device mixes in short periods), matching far better there than it
    // matches the music alone between the collection and the smashes.
    const SoundBank bank = SoundBank::Create();
    constexpr double Reach = 0.15;
    constexpr double Span = 0.4;
    const double quiet = collected->Time + 0.8;
    struct Expected {
        const char* Name;
        const Logged* Played;
        const AudioClip* Clip;
    };
    for (const Expected& expected : {Expected{"flip", flip, bank.Flip.get()},
                                     Expected{"collected", collected, bank.Collected.get()},
                                     Expected{"fanfare", fanfare, bank.LevelComplete.get()}}) {
        SCOPED_TRACE(expected.Name);
        const float pitch = expected.Played->Pitch;
        const Match match =
            FindClip(*recording, *expected.Clip, pitch, expected.Played->Time, Reach, Span);
        const Match absent = FindClip(*recording, *expected.Clip, pitch, quiet, Reach, Span);
        EXPECT_GT(match.Correlation, 0.55) << "offset " << match.Offset;
        EXPECT_GT(match.Correlation, absent.Correlation + 0.2);
        EXPECT_LT(std::fabs(match.Offset), Reach - 0.01);
    }

    // Placed in stereo: the flip from the left column is louder on the left.
    const Match first = FindClip(*recording, *bank.Flip, flip->Pitch, flip->Time, Reach, Span);
    const double left =
        ChannelEnergy(recording->Left, flip->Time + first.Offset, 0.12, recording->SampleRate);
    const double right =
        ChannelEnergy(recording->Right, flip->Time + first.Offset, 0.12, recording->SampleRate);
    EXPECT_GT(10.0 * std::log10(left / right), 3.0);
}

TEST_F(ListenCommandTest, TheLoudnessMeasureReadsACalibrationTone) {
    // A 997 Hz sine with its peaks at -20 dBFS in both channels reads
    // -20.0 LUFS, as EBU Tech 3341 calibrates a meter.
    Recording tone;
    tone.SampleRate = 48000;
    for (int i = 0; i < 48000 * 3; ++i) {
        const auto value = static_cast<float>(0.1 * std::sin(2.0 * M_PI * 997.0 * i / 48000.0));
        tone.Left.push_back(value);
        tone.Right.push_back(value);
    }
    EXPECT_NEAR(IntegratedLoudness(tone), -20.0, 0.1);
}

// A minute in real time, for the recording path plays as the device does.
TEST_F(ListenCommandTest, AMinuteOfPlayIsMixedLoudInStereoWithTheMusicDuckedUnderTheFanfare) {
    const fs::path wav = Dir / "minute.wav";
    WriteFile(Dir / "alsoft.conf", "[general]\ndrivers = wave\noutput-limiter = false\n"
                                   "[wave]\nfile = " +
                                       wav.string() + "\n");
    setenv("ALSOFT_CONF", (Dir / "alsoft.conf").c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    // Level 72 won in its twelve moves, one every four seconds or so, at the
    // default settings, with eight seconds after the fanfare.
    std::vector<std::string> args = {"--listen", std::string(TINTROVE_SOURCE_DIR) +
                                                     "/data/Levels/Level_0072.txt",
                                     "--seed", "5", "--tail", "8", "close-rules", "wait:3"};
    for (const char* move : {"2,3:R", "3,3:D", "3,4:L", "2,4:L", "2,2:L", "1,0:D", "0,3:R",
                             "0,1:D", "0,2:D", "1,4:L", "1,2:D", "0,3:D"}) {
        args.emplace_back(move);
        args.emplace_back("wait:3.7");
    }
    args.pop_back();
    const RunResult result = Run(args);
    unsetenv("ALSOFT_CONF");
    unsetenv("ALSOFT_DRIVERS");
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const std::vector<Logged> log = ReadLog(result.Out);
    const Logged* fanfare = Find(log, "sound", "fanfare");
    ASSERT_TRUE(fanfare != nullptr) << result.Out;
    const std::optional<Recording> recording = ReadStereoWav(ReadFile(wav));
    ASSERT_TRUE(recording.has_value()) << "no readable recording at " << wav;
    const double seconds =
        static_cast<double>(recording->Left.size()) / recording->SampleRate;
    ASSERT_GT(seconds, 55.0);

    // As loud as phone games are mixed, -16 LUFS within 2, and never clipped.
    const double integrated = IntegratedLoudness(*recording);
    EXPECT_NEAR(integrated, -16.0, 2.0) << seconds << " s recorded";
    float peak = 0.0f;
    for (const std::vector<float>* channel : {&recording->Left, &recording->Right}) {
        for (float value : *channel) {
            peak = std::max(peak, std::fabs(value));
        }
    }
    EXPECT_LT(peak, 0.99f) << "a clipped sample";

    // The fanfare sounds from the middle, so the side holds only the music:
    // it steps back by the duck while the fanfare plays, and is back after,
    // where the music plays alone and wide (its two sides differ).
    const double under = SideAndMiddle(*recording, fanfare->Time + 0.3, 1.2).first;
    const auto [after, middle] = SideAndMiddle(*recording, fanfare->Time + 4.2, 1.2);
    ASSERT_GT(after, 0.0);
    const double side = after;
    EXPECT_GT(side / middle, 0.05) << "the music is nearly mono";
    const double duckDb = 10.0 * std::log10(after / std::max(under, 1e-12));
    EXPECT_GT(duckDb, 5.0) << "the music does not step back under the fanfare";
    std::printf("%.1f s: %.1f LUFS integrated, peak %.2f, music side %.1f dB under its middle, "
                "ducked %.1f dB under the fanfare\n",
                seconds, integrated, static_cast<double>(peak), -10.0 * std::log10(side / middle),
                duckDb);
}

TEST_F(ListenCommandTest, BadArgumentsAndLevelsAreOneClearLine) {
    WriteFile(Dir / "broken.txt", "2 1 x\n");
    struct Case {
        std::vector<std::string> Args;
        const char* Says;
    };
    const Case cases[] = {
        {{"--listen"}, "tintrove --listen: no level file"},
        {{"--listen", "{dir}/none.txt"}, "none.txt: cannot read"},
        {{"--listen", "{dir}/broken.txt"}, "broken.txt: malformed level text"},
        {{"--listen", "{dir}/broken.txt", "--tail", "-1"}, "--tail needs seconds"},
        {{"--listen", "{dir}/broken.txt", "1,1:Q"}, "bad action 1,1:Q"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Says);
        const RunResult result = Run(c.Args);
        EXPECT_EQ(result.ExitCode, 2);
        EXPECT_NE(result.Err.find(c.Says), std::string::npos) << result.Err;
        EXPECT_TRUE(result.Out.empty());
    }
}

} // namespace
} // namespace tintrove

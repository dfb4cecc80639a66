// Writes every sound of the game as a 16-bit WAV file into a folder, so a
// designer can listen to them or draw their spectrograms, and prints each
// clip's length, synthesis time, loudness figure and peak.
#include "ToolArguments.h"
#include "audio/SoundBank.h"
#include "audio/SoundSynth.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Synthesised clips go through one at a time: main fetches the samples, measures them, prints a
// row and hands them to WriteWav, which puts a header in front and converts each sample to 16
// bits. PutLittleEndian writes the numbers of both. The header comes first, so its sizes are
// worked out from the sample count beforehand.
void PutLittleEndian(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        // Lowest byte first on every host: 44100 is 0xAC44, so four bytes come out as 44 AC 00 00.
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

bool WriteWav(const std::filesystem::path& path, const std::vector<float>& samples,
              int32_t sampleRate) {
    // Text mode could expand a 0A byte into two on some platforms and shift all that follows.
    std::ofstream out(path, std::ios::binary);
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out << "RIFF";
    // Counts what follows this field: 4 bytes of "WAVE", 24 of format chunk, 8 of data header,
    // then the samples. 1000 samples give 2036.
    PutLittleEndian(out, 36 + dataBytes, 4);
    out << "WAVEfmt ";
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2); // PCM
    PutLittleEndian(out, 1, 2); // mono
    PutLittleEndian(out, static_cast<uint32_t>(sampleRate), 4);
    // Bytes per second, then bytes per sample and bits per sample; all three must change along
    // with the sample format.
    PutLittleEndian(out, static_cast<uint32_t>(sampleRate) * 2, 4);
    PutLittleEndian(out, 2, 2);
    PutLittleEndian(out, 16, 2);
    out << "data";
    PutLittleEndian(out, dataBytes, 4);
    for (float sample : samples) {
        // Clamping comes first because a louder sample would not fit in 16 bits. 1.0 becomes
        // 32767, -1.0 becomes -32767 and 0.5 becomes 16384.
        const auto value =
            static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
        PutLittleEndian(out, static_cast<uint16_t>(value), 2);
    }
    // A stream's failure sticks, so a file that could not be opened still shows here.
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    constexpr const char* Usage =
        "usage: soundbank OUT_DIR   write every game sound as OUT_DIR/NAME.wav and print its "
        "length, synthesis time, loudness and peak";
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Help counts only as the sole word; beside others it meets the option check below.
    if (args.size() == 1 && tintrove::tools::IsHelp(args[0])) {
        std::printf("%s\n", Usage);
        return 0;
    }
    for (const std::string& word : args) {
        // A folder whose name starts with '-' is still written as ./-NAME.
        if (word.starts_with("-")) {
            return tintrove::tools::BadArguments("soundbank", "unknown option " + word, Usage);
        }
    }
    if (args.size() != 1) {
        return tintrove::tools::BadArguments(
            "soundbank", args.empty() ? "no output folder" : "more than one output folder", Usage);
    }
    const std::filesystem::path folder = args[0];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::cerr << "soundbank: " << folder.string() << ": " << error.message() << '\n';
        return 2;
    }
    const tintrove::SoundBank bank = tintrove::SoundBank::Create();
    std::printf("%-10s %8s %10s %10s %8s\n", "clip", "seconds", "synth ms", "loudness", "peak");
    for (const auto& clip : bank.AllClips()) {
        // The clock brackets GetSamples alone, keeping measuring and writing out of the time.
        const auto start = std::chrono::steady_clock::now();
        const std::vector<float>& samples = clip->GetSamples();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        float peak = 0.0f;
        for (float sample : samples) {
            peak = std::max(peak, std::fabs(sample));
        }
        // The two music clips are told apart by comparing with the bank's own members, not by
        // name, and get their own loudness window.
        const bool music = clip == bank.MusicLeft || clip == bank.MusicRight;
        const float loudness = tintrove::SoundSynth::LoudnessDb(
            samples, clip->GetSampleRate(),
            music ? tintrove::SoundBank::MusicWindow : tintrove::SoundBank::EffectWindow);
        // The floor of 1e-6 makes a silent clip read -120 dB instead of minus infinity. A peak of
        // 0.5 reads -6.0 dB; one above 0 dB is clipped in the file.
        std::printf("%-10s %8.2f %10.2f %7.1f dB %5.1f dB\n", clip->GetName().c_str(),
                    clip->GetLength(), ms, loudness, 20.0f * std::log10(std::max(peak, 1e-6f)));
        const std::filesystem::path file = folder / (clip->GetName() + ".wav");
        // The first failure ends the run, leaving the files already written.
        if (!WriteWav(file, samples, clip->GetSampleRate())) {
            std::cerr << "soundbank: cannot write " << file.string() << '\n';
            return 1;
        }
    }
    return 0;
}

// Sound: clips of samples, sources that play them, and the mixer with its
// master volume. Playing is tracked on the scene's clock, so a headless run
// knows which sources are busy exactly as a device would; a front end with a
// sound device attaches an output that hears every play and stop.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tintrove {

struct AudioClip {
    std::string Name;
    int32_t SampleRate = 44100;
    std::vector<float> Samples; // mono, -1 to 1

    float GetLength() const {
        return SampleRate > 0 ? static_cast<float>(Samples.size()) / static_cast<float>(SampleRate)
                              : 0.0f;
    }
};

class AudioSource;

// What a front end implements to make sound.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void OnPlay(const AudioSource& source, float volume) = 0;
    virtual void OnStop(const AudioSource& source) = 0;
    virtual void OnVolumeChanged(const AudioSource& source, float volume) = 0;
};

class AudioMixer {
public:
    float GetMasterVolume() const { return MasterVolume; }
    void SetMasterVolume(float volume) {
        MasterVolume = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
    }
    // May be null (silent).
    AudioOutput* GetOutput() const { return Output; }
    void SetOutput(AudioOutput* output) { Output = output; }

private:
    float MasterVolume = 1.0f;
    AudioOutput* Output = nullptr;
};

} // namespace tintrove

// Sound: clips of samples, sources that play them, and the mixer with its
// master volume. Playing is tracked on the scene's clock, so a headless run
// knows which sources are busy exactly as a device would; a front end with a
// sound device attaches an output that hears every play and stop.
#pragma once

#include "platform/base/Random.h"
#include "platform/services/AudioClip.h"

namespace tintrove {

class AudioSource;

// What a front end implements to make sound. A play takes the source's clip
// (its samples may still be in the making: see AudioClip), its pitch for this
// play (GetPitch) and its stereo place (GetPan, -1 left to 1 right); `volume`
// is its effective volume, which OnVolumeChanged keeps up to date.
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
    // The draws of each play's pitch and gain variation: a source of their
    // own, so sound never shifts the game's seeded random sequence.
    Random& GetVariation() { return Variation; }

private:
    float MasterVolume = 1.0f;
    AudioOutput* Output = nullptr;
    Random Variation;
};

} // namespace tintrove

// A sound source on a node: plays its clip at its volume, scaled by the
// mixer's master volume unless it ignores it (music does), at a stereo place
// the game sets before a play, with a small random change of pitch and gain
// per play where the scene asks for one.
#pragma once

#include "platform/scene/Component.h"
#include "platform/services/Audio.h"

#include <memory>

namespace tintrove {

class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> Clip;
    bool Loop = false;
    bool IgnoreListenerVolume = false;
    bool PlayOnStart = false;
    // Each play's pitch is drawn from 1 +- PitchVariation, its gain from
    // 1 - GainVariation to 1.
    float PitchVariation = 0.0f;
    float GainVariation = 0.0f;

    void Play();
    void Stop();
    bool IsPlaying() const;
    float GetVolume() const { return Volume; }
    void SetVolume(float volume);
    // -1 (left) to 1 (right); heard from the next play on.
    float GetPan() const { return Pan; }
    void SetPan(float pan);
    // The pitch of the current (or last) play: 1 plays the clip as made.
    float GetPitch() const { return Pitch; }
    // How much of its volume comes through while a louder moment has the
    // stage (1 all of it): the game's mix, apart from the player's volume.
    float GetDuck() const { return Duck; }
    void SetDuck(float duck);
    // The volume the device should use: own volume times this play's gain,
    // the duck and the master volume (unless ignored).
    float GetEffectiveVolume() const;
    int GetPlayCount() const { return PlayCount; }

protected:
    void OnStarted() override;
    void OnDisabled() override { Stop(); }

private:
    float Volume = 1.0f;
    float Duck = 1.0f;
    float Pan = 0.0f;
    float Pitch = 1.0f;
    float PlayGain = 1.0f;
    double StartedAt = -1.0;
    bool Playing = false;
    int PlayCount = 0;
};

} // namespace tintrove

// A sound source on a node: plays its clip at its volume, scaled by the
// mixer's master volume unless it ignores it (music does).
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

    void Play();
    void Stop();
    bool IsPlaying() const;
    float GetVolume() const { return Volume; }
    void SetVolume(float volume);
    // The volume the device should use: own volume times the master volume
    // (unless ignored).
    float GetEffectiveVolume() const;
    int GetPlayCount() const { return PlayCount; }

protected:
    void OnStarted() override;
    void OnDisabled() override { Stop(); }

private:
    float Volume = 1.0f;
    double StartedAt = -1.0;
    bool Playing = false;
    int PlayCount = 0;
};

} // namespace tintrove

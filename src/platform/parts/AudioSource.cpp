/*
 * Keeps the playback state of a sound and passes changes to the scene's audio output when there is
 * one. Play draws pitch and gain, stamps the unscaled clock and raises Playing; IsPlaying works
 * from that stamp, since nothing here lowers the flag when a clip runs out. Volume and duck
 * changes reach the output only while the flag is up.
 */
#include "platform/parts/AudioSource.h"

#include "platform/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace tintrove {

void AudioSource::OnStarted() {
    if (PlayOnStart) {
        Play();
    }
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled() || Clip == nullptr) {
        return;
    }
    // At most half the pitch either way and never above full gain, so a play
    // is never silent, reversed or endless.
    Random& variation = GetScene().GetAudio().GetVariation();
    const float pitchSpread = std::clamp(PitchVariation, 0.0f, 0.5f);
    const float gainSpread = std::clamp(GainVariation, 0.0f, 1.0f);
    // A PitchVariation of 0.8 is cut to 0.5, giving 0.5 to 1.5, so IsPlaying never divides by
    // zero.
    Pitch = pitchSpread > 0.0f ? variation.Range(1.0f - pitchSpread, 1.0f + pitchSpread) : 1.0f;
    PlayGain = gainSpread > 0.0f ? variation.Range(1.0f - gainSpread, 1.0f) : 1.0f;
    StartedAt = GetScene().GetClock().GetUnscaledTime();
    Playing = true;
    ++PlayCount;
    if (AudioOutput* output = GetScene().GetAudio().GetOutput()) {
        output->OnPlay(*this, GetEffectiveVolume());
    }
}

void AudioSource::Stop() {
    // A second Stop, or one before any play, sends the output nothing.
    if (!Playing) {
        return;
    }
    Playing = false;
    if (AudioOutput* output = GetScene().GetAudio().GetOutput()) {
        output->OnStop(*this);
    }
}

// A 3 second clip at pitch 1.5 counts as playing for 2 seconds.
bool AudioSource::IsPlaying() const {
    if (!Playing || Clip == nullptr) {
        return false;
    }
    if (Loop) {
        return true;
    }
    // A higher pitch plays the clip faster.
    return GetScene().GetClock().GetUnscaledTime() - StartedAt < Clip->GetLength() / Pitch;
}

void AudioSource::SetPan(float pan) {
    Pan = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
}

void AudioSource::SetVolume(float volume) {
    Volume = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
    if (AudioOutput* output = GetScene().GetAudio().GetOutput(); output != nullptr && Playing) {
        output->OnVolumeChanged(*this, GetEffectiveVolume());
    }
}

void AudioSource::SetDuck(float duck) {
    // NaN or infinity means no ducking.
    Duck = std::isfinite(duck) ? std::clamp(duck, 0.0f, 1.0f) : 1.0f;
    if (AudioOutput* output = GetScene().GetAudio().GetOutput(); output != nullptr && Playing) {
        output->OnVolumeChanged(*this, GetEffectiveVolume());
    }
}

float AudioSource::GetEffectiveVolume() const {
    // Volume 0.5, gain 0.8 and duck 0.5 give 0.2.
    const float own = Volume * PlayGain * Duck;
    return IgnoreListenerVolume ? own : own * GetScene().GetAudio().GetMasterVolume();
}

} // namespace tintrove

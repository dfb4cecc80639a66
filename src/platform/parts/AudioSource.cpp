#include "platform/parts/AudioSource.h"

#include "platform/scene/Scene.h"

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
    StartedAt = GetScene().GetClock().GetUnscaledTime();
    Playing = true;
    ++PlayCount;
    if (AudioOutput* output = GetScene().GetAudio().GetOutput()) {
        output->OnPlay(*this, GetEffectiveVolume());
    }
}

void AudioSource::Stop() {
    if (!Playing) {
        return;
    }
    Playing = false;
    if (AudioOutput* output = GetScene().GetAudio().GetOutput()) {
        output->OnStop(*this);
    }
}

bool AudioSource::IsPlaying() const {
    if (!Playing || Clip == nullptr) {
        return false;
    }
    if (Loop) {
        return true;
    }
    return GetScene().GetClock().GetUnscaledTime() - StartedAt < Clip->GetLength();
}

void AudioSource::SetVolume(float volume) {
    Volume = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
    if (AudioOutput* output = GetScene().GetAudio().GetOutput(); output != nullptr && Playing) {
        output->OnVolumeChanged(*this, GetEffectiveVolume());
    }
}

float AudioSource::GetEffectiveVolume() const {
    return IgnoreListenerVolume ? Volume : Volume * GetScene().GetAudio().GetMasterVolume();
}

} // namespace tintrove

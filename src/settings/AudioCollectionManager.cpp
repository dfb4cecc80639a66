// A sound group's rotation and cool-off.
#include "settings/AudioCollectionManager.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneNode.h"

#include <string>

namespace tintrove {

void AudioCollectionManager::OnCreated() {
    Audios.clear();
    for (AudioSource* source : GetNode().GetComponentsInChildren<AudioSource>()) {
        Audios.emplace_back(source);
    }
}

void AudioCollectionManager::PlayAudio(float pan) {
    const auto now = static_cast<float>(GetScene().GetClock().GetTime());
    // A play at time 0 leaves LastPlayTime at 0, which exempts the next request
    // from the cool-off.
    if (CoolOffTime > 0.0f && LastPlayTime > 0.0f && now - LastPlayTime < CoolOffTime) {
        return;
    }
    // A source destroyed since the group was created drops out of the rotation,
    // so the group keeps playing with the sources it still has.
    while (!Audios.empty()) {
        if (CurIdx < 0 || static_cast<size_t>(CurIdx) >= Audios.size()) {
            CurIdx = 0;
        }
        if (Audios[static_cast<size_t>(CurIdx)]) {
            break;
        }
        GetScene().GetLog().Error("Destroyed audio source in group " + GetNode().GetName());
        Audios.erase(Audios.begin() + CurIdx);
    }
    if (Audios.empty()) {
        GetScene().GetLog().Error("No audio source in group " + GetNode().GetName());
        return;
    }
    AudioSource& source = *Audios[static_cast<size_t>(CurIdx)];
    // The rotation waits for a busy source rather than skipping to a free one.
    if (source.IsPlaying()) {
        return;
    }
    source.SetPan(pan);
    source.Play();
    CurIdx = (CurIdx + 1) % static_cast<int32_t>(Audios.size());
    LastPlayTime = now;
}

} // namespace tintrove

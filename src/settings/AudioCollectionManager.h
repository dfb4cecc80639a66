// One group of interchangeable sound sources for a game event. Sources play in
// a fixed rotation, a source that is still playing is never restarted, and an
// optional cool-off spaces out plays, so rapid requests (a stack of rings
// flipping, a counter ticking every frame) neither cut each other off nor pile up.
#pragma once

#include "platform/base/Object.h"
#include "platform/parts/AudioSource.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <vector>

namespace tintrove {

class AudioCollectionManager : public Component {
public:
    // Scene value: least time between two plays of the group; 0 for none.
    float CoolOffTime = 0.0f;
    float LastPlayTime = -1.0f;
    // The sources on the group's node and its active descendants, in hierarchy
    // order, taken when the group is created.
    std::vector<Ref<AudioSource>> Audios;
    int32_t CurIdx = 0;

    // Requests one sound of the group; dropped while the cool-off runs or the
    // next source in the rotation is still busy.
    void PlayAudio() { PlayAudio(0.0f); }
    // The same, heard at a stereo place (-1 left to 1 right).
    void PlayAudio(float pan);

protected:
    void OnCreated() override;
};

} // namespace tintrove

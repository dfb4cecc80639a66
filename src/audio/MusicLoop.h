// The game's music: a calm loop of a little over a minute in C major that
// builds over three sections (pad, bass and mallet melody; then a shaker and
// a plucked arpeggio; then a bell and a busier bass), in stereo as two clips
// played hard left and hard right, made a bar per synthesis step so that it
// can be spread over frames.
#pragma once

#include "platform/services/AudioClip.h"

#include <memory>

namespace tintrove {

struct MusicLoop {
    std::shared_ptr<const AudioClip> Left;
    std::shared_ptr<const AudioClip> Right;
};

MusicLoop MakeMusicLoop();

} // namespace tintrove

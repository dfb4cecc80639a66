// The game's music: a calm loop of a little over a minute in C major, with a
// bass, a pad, a mallet melody and a soft shaker, made a bar per synthesis
// step so that it can be spread over frames.
#pragma once

#include "platform/services/AudioClip.h"

#include <memory>

namespace tintrove {

std::shared_ptr<const AudioClip> MakeMusicLoop();

} // namespace tintrove

// The game's sounds, synthesised at start so that no audio file ships: short
// effects for flips, refused moves, collected stacks, coins and merges, and a
// calm music loop.
#pragma once

#include "platform/services/Audio.h"

#include <memory>

namespace tintrove {

struct SoundBank {
    std::shared_ptr<const AudioClip> Flip;
    std::shared_ptr<const AudioClip> Wrong;
    std::shared_ptr<const AudioClip> Collected;
    std::shared_ptr<const AudioClip> CoinCollect;
    std::shared_ptr<const AudioClip> Merge;
    std::shared_ptr<const AudioClip> Music;

    static SoundBank Synthesise();
};

} // namespace tintrove

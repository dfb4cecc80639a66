// The game's sounds, designed in code so that no audio file ships: the
// effects of the board's events, the button click, the end of a level (each
// paint stamp's splat, the picture's reveal, the level-complete fanfare) and a
// music loop. Creating the bank makes no sample; each clip is synthesised when
// first played or made ahead by the front end.
#pragma once

#include "platform/services/Audio.h"

#include <memory>
#include <vector>

namespace tintrove {

struct SoundBank {
    // The loudness figure (SoundSynth::LoudnessDb) every effect is mastered
    // to, the window it is measured over, and the peak no effect exceeds.
    static constexpr float EffectLoudnessDb = -15.0f;
    static constexpr float EffectWindow = 0.05f;
    static constexpr float Ceiling = 0.5f;
    // The music is mastered for the default music volume (0.3, about -10 dB):
    // there it lies under the effects as a phone game's mix does, and the two
    // together stay clear of full scale; a player who turns it up hears it
    // louder still (the device's limiter keeps the sum whole).
    static constexpr float MusicLoudnessDb = -8.0f;
    static constexpr float MusicWindow = 3.0f;
    static constexpr float MusicCeiling = 0.98f;

    std::shared_ptr<const AudioClip> Flip;
    std::shared_ptr<const AudioClip> Wrong;
    std::shared_ptr<const AudioClip> Collected;
    std::shared_ptr<const AudioClip> CoinCollect;
    std::shared_ptr<const AudioClip> Merge;
    std::shared_ptr<const AudioClip> Click;
    std::shared_ptr<const AudioClip> Splat;
    std::shared_ptr<const AudioClip> Reveal;
    std::shared_ptr<const AudioClip> LevelComplete;
    // The music's two sides, played together hard left and hard right.
    std::shared_ptr<const AudioClip> MusicLeft;
    std::shared_ptr<const AudioClip> MusicRight;

    static SoundBank Create();
    // The effects, then the music's two sides (the longest to make).
    std::vector<std::shared_ptr<const AudioClip>> AllClips() const;
};

} // namespace tintrove

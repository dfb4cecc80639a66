// The sound groups of the game's events: a ring's flip, a refused move, a
// collected stack, the coin counter and a merge. Callers ask for the event's
// sound; the group decides whether a source is free to play it.
#pragma once

#include "platform/base/Object.h"
#include "platform/scene/Component.h"
#include "settings/AudioCollectionManager.h"

namespace tintrove {

class AudioManager : public Component {
public:
    // Scene values.
    Ref<AudioCollectionManager> FlipCollection;
    Ref<AudioCollectionManager> WrongCollection;
    Ref<AudioCollectionManager> CollectedCollection;
    Ref<AudioCollectionManager> CoinCollectCollection;
    Ref<AudioCollectionManager> MergeCollection;

    void PlayFlipAudio();
    void PlayWrongAudio();
    void PlayCollectedAudio();
    void PlayCoinCollectAudio();
    void PlayMergeAudio();
};

} // namespace tintrove

// The sound groups of the game's events: a ring's flip, a refused move, a
// collected stack, the coin counter and a merge, and at the level's end each
// paint stamp's splat, the picture's reveal and the level-complete fanfare.
// Callers ask for the event's sound, placed in stereo by the board column it
// comes from; the group decides whether a source is free to play it.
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
    Ref<AudioCollectionManager> SplatCollection;
    Ref<AudioCollectionManager> RevealCollection;
    Ref<AudioCollectionManager> LevelCompleteCollection;
    // The pan of the board's outermost columns; 1 would put them in one
    // speaker only.
    float StereoWidth = 0.6f;

    // Centred.
    void PlayFlipAudio() { PlayFlipAudio(0.0f); }
    void PlayWrongAudio() { PlayWrongAudio(0.0f); }
    void PlayCollectedAudio() { PlayCollectedAudio(0.0f); }
    void PlayCoinCollectAudio();
    void PlayMergeAudio() { PlayMergeAudio(0.0f); }
    // At a stereo place from GetPanAt.
    void PlayFlipAudio(float pan);
    void PlayWrongAudio(float pan);
    void PlayCollectedAudio(float pan);
    void PlayMergeAudio(float pan);
    void PlaySplatAudio(float pan);
    void PlayRevealAudio();
    void PlayLevelCompleteAudio();

    // The board, when it is built: the world x of its column seen leftmost and
    // of the one seen rightmost.
    void SetStereoField(float leftX, float rightX);
    // The pan of a sound at world x: the board's columns spread evenly from
    // -StereoWidth to StereoWidth, and what lies beyond them keeps to the
    // edge. Centred until the board has set its field, or for one column.
    float GetPanAt(float worldX) const;

private:
    float FieldLeftX = 0.0f;
    float FieldRightX = 0.0f;
};

} // namespace tintrove

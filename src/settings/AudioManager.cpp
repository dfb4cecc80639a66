// Each game event's sound goes to its group; a group missing from the scene
// leaves that event silent.
#include "settings/AudioManager.h"

#include <algorithm>
#include <cmath>

namespace tintrove {

namespace {

// The default pan centres the events that pass no place, such as the coin counter.
void PlayGroup(const Ref<AudioCollectionManager>& group, float pan = 0.0f) {
    if (group) {
        group->PlayAudio(pan);
    }
}

} // namespace

void AudioManager::PlayFlipAudio(float pan) {
    PlayGroup(FlipCollection, pan);
}
void AudioManager::PlayWrongAudio(float pan) {
    PlayGroup(WrongCollection, pan);
}
void AudioManager::PlayCollectedAudio(float pan) {
    PlayGroup(CollectedCollection, pan);
}
void AudioManager::PlayCoinCollectAudio() {
    PlayGroup(CoinCollectCollection);
}
void AudioManager::PlayMergeAudio(float pan) {
    PlayGroup(MergeCollection, pan);
}
void AudioManager::PlaySplatAudio(float pan) {
    PlayGroup(SplatCollection, pan);
}
void AudioManager::PlayRevealAudio() {
    PlayGroup(RevealCollection);
}
void AudioManager::PlayLevelCompleteAudio() {
    PlayGroup(LevelCompleteCollection);
}

void AudioManager::SetStereoField(float leftX, float rightX) {
    // Both ends are taken or neither, so a bad value leaves the previous field whole.
    if (std::isfinite(leftX) && std::isfinite(rightX)) {
        FieldLeftX = leftX;
        FieldRightX = rightX;
    }
}

float AudioManager::GetPanAt(float worldX) const {
    const float span = FieldRightX - FieldLeftX;
    // Equal ends would divide by zero, and a NaN position would pass through the clamp below.
    if (std::fabs(span) < 1e-6f || !std::isfinite(worldX)) {
        return 0.0f;
    }
    // The span keeps its sign, so a field from 4 to -4 still gives 0 at its left end and 1 at its
    // right.
    const float across = std::clamp((worldX - FieldLeftX) / span, 0.0f, 1.0f);
    // With a field from -2 to 2 and a width of 0.6, x = 1 gives 0.75 across and a pan of 0.3.
    return std::clamp(StereoWidth, 0.0f, 1.0f) * (2.0f * across - 1.0f);
}

} // namespace tintrove

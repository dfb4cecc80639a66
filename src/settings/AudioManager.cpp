// Each game event's sound goes to its group; a group missing from the scene
// leaves that event silent.
#include "settings/AudioManager.h"

namespace tintrove {

namespace {

void PlayGroup(const Ref<AudioCollectionManager>& group) {
    if (group) {
        group->PlayAudio();
    }
}

} // namespace

void AudioManager::PlayFlipAudio() {
    PlayGroup(FlipCollection);
}
void AudioManager::PlayWrongAudio() {
    PlayGroup(WrongCollection);
}
void AudioManager::PlayCollectedAudio() {
    PlayGroup(CollectedCollection);
}
void AudioManager::PlayCoinCollectAudio() {
    PlayGroup(CoinCollectCollection);
}
void AudioManager::PlayMergeAudio() {
    PlayGroup(MergeCollection);
}

} // namespace tintrove

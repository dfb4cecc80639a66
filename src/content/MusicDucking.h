// The mix's one rule: the music steps back while the level's end plays (the
// rings' splats on the picture, its reveal, the level-complete fanfare), so
// they sound over it and the sum stays clear of full scale, and comes back
// once they are done.
#pragma once

#include "platform/base/Object.h"
#include "platform/parts/AudioSource.h"
#include "platform/scene/Component.h"

#include <vector>

namespace tintrove {

class MusicDucking : public Component {
public:
    std::vector<Ref<AudioSource>> Musics;
    // The sounds the music makes room for.
    std::vector<Ref<AudioSource>> Leads;
    // The music's share of its volume while a lead plays (0.3 is about -10 dB),
    // and how fast it gets there and comes back (seconds to close 63 % of the way).
    float DuckedTo = 0.3f;
    float DownTime = 0.08f;
    float UpTime = 0.7f;

    float GetDuck() const { return Duck; }

protected:
    void OnUpdate() override;

private:
    float Duck = 1.0f;
};

} // namespace tintrove

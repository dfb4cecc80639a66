// Releases the flying reward coins of a landing star on the level-complete
// screen.
#pragma once

#include "platform/base/Object.h"
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "platform/scene/Template.h"

#include <cstdint>

namespace tintrove {

class RefGOManager;

class LCAllCoinsManager : public Component {
public:
    Ref<RefGOManager> RGOM;
    // One flying coin (scene value).
    Template LCCoinRewardTemplate;

    // `spawnPos` is the star's point in the main canvas's rectangle.
    void SpawnLCCoinsRewardAt(int32_t coinCount, Vec2 spawnPos);
};

} // namespace tintrove

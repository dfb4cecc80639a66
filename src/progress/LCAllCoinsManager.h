// Releases the flying reward coins of a landing star on the level-complete
// screen. Its node is a layer spread over the whole main canvas, so a coin's
// anchored position is its point in the canvas's rectangle.
#pragma once

#include "platform/base/Object.h"
#include "platform/math/Vec.h"
#include "platform/parts/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/Template.h"

#include <cstdint>

namespace tintrove {

class RefGOManager;

class LCAllCoinsManager : public Component {
public:
    Ref<RefGOManager> RGOM;
    // One flying coin with its LCCoinEfxManager and UI rectangle (scene value).
    Template LCCoinRewardTemplate;

    // One coin per coin earned, from `spawnPos` (the star's point in the main
    // canvas's rectangle) to the coin panel's icon.
    void SpawnLCCoinsRewardAt(int32_t coinCount, Vec2 spawnPos);

protected:
    void OnStarted() override;

private:
    Ref<Camera> MainCamera;
};

} // namespace tintrove

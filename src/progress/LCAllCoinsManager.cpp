// Reward coins of a landing star.
#include "progress/LCAllCoinsManager.h"

#include "flow/RefGOManager.h"
#include "progress/AllCoinsManager.h"

namespace tintrove {

void LCAllCoinsManager::SpawnLCCoinsRewardAt(int32_t coinCount, Vec2 /*spawnPos*/) {
    if (coinCount <= 0) {
        return;
    }
    // The coins do not fly to the panel yet; they are credited at once, so the
    // balance is the same as after the flight.
    if (RGOM && RGOM->AllCoinsMgr) {
        RGOM->AllCoinsMgr->RewardCoins(coinCount);
    }
}

} // namespace tintrove

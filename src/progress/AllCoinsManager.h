// The player's coin balance: loaded at start, stored on every change, shown on
// the coin panel, whose number counts towards the balance a little each frame.
#pragma once

#include "platform/base/Object.h"
#include "platform/math/Color.h"
#include "platform/parts/StateAnimator.h"
#include "platform/scene/Component.h"
#include "platform/ui/UIElements.h"

#include <cstdint>

namespace tintrove {

class RefGOManager;

class AllCoinsManager : public Component {
public:
    Ref<RefGOManager> RGOM;
    // Scene values: the panel's animator (integer "state": 0 at rest, 1
    // counting up, 2 counting down) and its number, which is also the
    // display's counter.
    Ref<StateAnimator> CoinPanelAnimator;
    Ref<TextLabel> CoinsText;
    int32_t CoinsEarned = 0;
    // Clock time the shown number last changed; -1 while the panel is at rest.
    float LastAnimTime = -1.0f;

    void RewardCoins(int32_t coins);
    // Credits and stores at once the coins a win earned, which the
    // level-complete screen then flies to the panel; the panel's number leaves
    // them out until their flights land.
    void RewardCoinsToFly(int32_t coins);
    // Of `coins` about to take off, how many were credited already; those are
    // in flight from now on, and the others are credited as they land.
    int32_t TakeCreditedCoinsToFly(int32_t coins);
    // A credited coin's flight has landed: the panel counts it now.
    void OnCreditedCoinLanded();
    // A level starts: coins credited for flights that will not come now (the
    // level was left before its level-complete screen) are shown at once.
    void DropCoinsToFly() { CoinsToFly = 0; }
    // Credited coins the panel does not show yet.
    int32_t GetCoinsOnTheirWay() const { return CoinsToFly + CoinsInFlight; }
    // No lower bound: the balance may go negative.
    void ConsumeCoins(int32_t coins);
    int32_t GetCoinsEarned() const { return CoinsEarned; }
    void SetCoinTextColor(ColorRGBA col);

protected:
    void OnStarted() override;
    void OnUpdate() override;

private:
    void StoreCoins();

    int32_t CoinsToFly = 0;
    int32_t CoinsInFlight = 0;
    void SetPanelState(int32_t state) const;
};

} // namespace tintrove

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
    // No lower bound: the balance may go negative.
    void ConsumeCoins(int32_t coins);
    int32_t GetCoinsEarned() const { return CoinsEarned; }
    void SetCoinTextColor(ColorRGBA col);

protected:
    void OnStarted() override;
    void OnUpdate() override;

private:
    void StoreCoins();
    void SetPanelState(int32_t state) const;
};

} // namespace tintrove

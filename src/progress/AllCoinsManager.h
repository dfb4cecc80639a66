// The player's coin balance: loaded at start, stored on every change, shown on
// the coin panel.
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
    // Scene values: the panel's animator (integer "state") and its number.
    Ref<StateAnimator> CoinPanelAnimator;
    Ref<TextLabel> CoinsText;
    int32_t CoinsEarned = 0;
    float LastAnimTime = -1.0f;

    void RewardCoins(int32_t coins);
    // No lower bound: the balance may go negative.
    void ConsumeCoins(int32_t coins);
    int32_t GetCoinsEarned() const { return CoinsEarned; }
    void SetCoinTextColor(ColorRGBA col);

protected:
    void OnStarted() override;

private:
    void StoreCoins();
};

} // namespace tintrove

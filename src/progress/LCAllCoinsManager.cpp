// Spawns a landing star's reward coins on the flights layer, each flying to the
// coin panel; without the coin template the coins are still credited.
#include "progress/LCAllCoinsManager.h"

#include "hub/RefGOManager.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UILayout.h"
#include "progress/AllCoinsManager.h"
#include "progress/LCCoinEfxManager.h"

#include <optional>
#include <string>

namespace tintrove {

void LCAllCoinsManager::OnStarted() {
    if (!MainCamera) {
        MainCamera = Camera::FindMain(GetScene());
    }
}

void LCAllCoinsManager::SpawnLCCoinsRewardAt(int32_t coinCount, Vec2 spawnPos) {
    if (coinCount <= 0) {
        return;
    }
    RefGOManager* hub = RGOM.Get();
    AllCoinsManager* balance = hub != nullptr ? hub->AllCoinsMgr.Get() : nullptr;
    // Coins the win credited already fly only to be shown.
    const int32_t credited = balance != nullptr ? balance->TakeCreditedCoinsToFly(coinCount) : 0;
    const auto landWithoutFlight = [balance](bool isCredited) {
        if (balance != nullptr) {
            if (isCredited) {
                balance->OnCreditedCoinLanded();
            } else {
                balance->RewardCoins(1);
            }
        }
    };
    if (!LCCoinRewardTemplate || hub == nullptr) {
        // Without the flight the coins are still the player's.
        GetScene().GetLog().Error("Missing coin reward template for " + std::to_string(coinCount));
        for (int32_t i = 0; i < coinCount; ++i) {
            landWithoutFlight(i < credited);
        }
        return;
    }
    std::optional<Vec2> endPos;
    if (const UIImage* icon = hub->CoinImg.Get()) {
        endPos =
            UILayout::GetPlaceOnCanvas(icon->GetNode(), hub->MainCanvas.Get(), MainCamera.Get());
    }
    for (int32_t i = 0; i < coinCount; ++i) {
        SceneNode& coin = GetScene().Instantiate(LCCoinRewardTemplate, &GetNode());
        if (auto* efx = coin.GetComponent<LCCoinEfxManager>()) {
            efx->Init(hub, spawnPos, endPos.value_or(spawnPos));
            efx->IsCredited = i < credited;
        } else {
            GetScene().GetLog().Error("Missing LCCoinEfxManager on " + coin.GetName());
            GetScene().Destroy(coin);
            landWithoutFlight(i < credited);
        }
    }
}

} // namespace tintrove

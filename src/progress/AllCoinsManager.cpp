// The coin balance under "pp_coins_earned": loaded at start (and stored at
// once on the first run), written again on every change.
#include "progress/AllCoinsManager.h"

#include "core/Constants.h"
#include "platform/scene/Scene.h"
#include "platform/storage/SettingsStore.h"

#include <string>

namespace tintrove {

void AllCoinsManager::OnStarted() {
    SettingsStore& settings = GetScene().GetSettings();
    const std::string key(Constants::PPCoinsEarned);
    if (settings.HasKey(key)) {
        CoinsEarned = settings.GetInt(key, Constants::InitialCoinCount);
    } else {
        CoinsEarned = Constants::InitialCoinCount;
        StoreCoins();
    }
    if (CoinsText) {
        CoinsText->Text = std::to_string(CoinsEarned);
    }
}

void AllCoinsManager::RewardCoins(int32_t coins) {
    CoinsEarned += coins;
    StoreCoins();
}

void AllCoinsManager::ConsumeCoins(int32_t coins) {
    CoinsEarned -= coins;
    StoreCoins();
}

void AllCoinsManager::SetCoinTextColor(ColorRGBA col) {
    if (CoinsText) {
        CoinsText->Color = col;
    }
}

void AllCoinsManager::StoreCoins() {
    GetScene().GetSettings().SetInt(std::string(Constants::PPCoinsEarned), CoinsEarned);
}

} // namespace tintrove
